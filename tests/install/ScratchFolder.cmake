# Included by the install checks: scratch_folder(<var> <name>) sets <var> to a new,
# empty folder path under $TMPDIR (or /tmp), "<name>-" and eight random characters,
# and makes it the one fail() removes before it stops the check.
function(scratch_folder var name)
  if(DEFINED ENV{TMPDIR} AND IS_DIRECTORY "$ENV{TMPDIR}")
    set(tmp "$ENV{TMPDIR}")
  else()
    set(tmp /tmp)
  endif()
  string(RANDOM LENGTH 8 tag)
  set(folder "${tmp}/${name}-${tag}")
  file(REMOVE_RECURSE "${folder}")
  set(${var} "${folder}" PARENT_SCOPE)
  set(_scratch_folder "${folder}" PARENT_SCOPE)
endfunction()

function(fail why)
  file(REMOVE_RECURSE "${_scratch_folder}")
  message(FATAL_ERROR "${why}")
endfunction()
