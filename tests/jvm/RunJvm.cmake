# Runs one JVM test case and judges its output (cmake -P, so CI needs nothing but CMake):
# fails on a non-zero exit, on any line with "WARNING" (the -Xcheck:jni reports), unless the
# library wrote exactly one "main" line, unless it logged one "threw" line per exception the
# host threw (the driver prints that count), and unless each text the driver expects once
# ("felquist-jvm: expect once: TEXT") is in exactly one other line.
# Variables: JAVA, CLASSPATH (the launcher), HOST_CLASSES, ARGS (the driver's arguments, |-separated).
#
# With HAMMER as well, the driver's second thread sends input, pauses and resumes and surface
# calls all through the replay, in ways that leave the morning's course as it is: the calls must
# still equal the runner's.
#
# With SCRIPT (and RUNNER, ASSETS, WORK): the asset folder's files are packed into a zip the
# driver serves them from, the driver replays the script and writes the player's and host's
# calls; the headless runner then plays the same script with the random seed the library logged,
# and the calls must equal those of its dump ("sounds", "music", "host_calls"), in order.
string(REPLACE "|" ";" ARGS "${ARGS}")
if(SCRIPT)
  file(REMOVE_RECURSE ${WORK})
  file(MAKE_DIRECTORY ${WORK})
  file(GLOB _entries RELATIVE ${ASSETS} ${ASSETS}/*)
  set(_files)
  foreach(_entry ${_entries})
    if(NOT IS_DIRECTORY ${ASSETS}/${_entry})
      list(APPEND _files ${_entry})
    endif()
  endforeach()
  # Not under the sanitizer build's preloaded runtime, which is the JVM's alone (tar hangs in it).
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD
      ${CMAKE_COMMAND} -E tar cf ${WORK}/assets.zip --format=zip -- ${_files}
    WORKING_DIRECTORY ${ASSETS} RESULT_VARIABLE _zipped TIMEOUT 120)
  if(NOT _zipped EQUAL 0)
    message(FATAL_ERROR "cannot pack the assets into a zip: ${_zipped}")
  endif()
  list(APPEND ARGS --script ${SCRIPT} --zip ${WORK}/assets.zip --calls ${WORK}/calls.txt)
  if(HAMMER)
    list(APPEND ARGS --hammer)
  endif()
endif()
execute_process(
  COMMAND ${JAVA} -Xcheck:jni -Xmx256m -XX:+UseSerialGC -XX:-UsePerfData -Djava.awt.headless=true
          --enable-native-access=ALL-UNNAMED
          -cp ${CLASSPATH} Launcher ${HOST_CLASSES} ${ARGS}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err
  TIMEOUT 240)
message("${out}${err}")

set(all "${out}\n${err}")
string(REGEX MATCHALL "[^\n]*WARNING[^\n]*" warnings "${all}")
string(REGEX MATCHALL "D/main: [^\n]*" mainLines "${all}")
string(REGEX MATCHALL "[^\n]* threw [^\n]* \\(cleared, going on\\)" threwLines "${all}")
string(REGEX MATCH "felquist-jvm: host threw ([0-9]+)" thrown "${all}")
set(thrownCount "${CMAKE_MATCH_1}")
list(LENGTH mainLines mainCount)
list(LENGTH threwLines threwCount)

if(NOT status EQUAL 0)
  message(FATAL_ERROR "the JVM run failed: ${status}")
endif()
if(warnings)
  message(FATAL_ERROR "JNI warnings:\n${warnings}")
endif()
if(NOT mainCount EQUAL 1)
  message(FATAL_ERROR "the library wrote ${mainCount} \"main\" lines, expected 1")
endif()
if(NOT thrown OR NOT threwCount EQUAL thrownCount)
  message(FATAL_ERROR "the host threw ${thrownCount} times; the library logged ${threwCount} \"threw\" lines")
endif()

string(REGEX MATCHALL "felquist-jvm: expect once: [^\n]*" expectations "${all}")
foreach(line ${expectations})
  string(REPLACE "felquist-jvm: expect once: " "" text "${line}")
  string(REPLACE "${text}" "" without "${all}")
  string(LENGTH "${all}" allLength)
  string(LENGTH "${without}" withoutLength)
  string(LENGTH "${text}" textLength)
  math(EXPR seen "(${allLength} - ${withoutLength}) / ${textLength} - 1")
  if(NOT seen EQUAL 1)
    message(FATAL_ERROR "the library logged \"${text}\" ${seen} times, expected once")
  endif()
endforeach()

if(NOT SCRIPT)
  return()
endif()
string(REGEX MATCH "random seed ([0-9]+)" _ "${all}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "the library logged no random seed")
endif()
execute_process(
  COMMAND ${RUNNER} --headless --script ${SCRIPT} --seed ${CMAKE_MATCH_1} --assets ${ASSETS} --out ${WORK}/runner
  RESULT_VARIABLE status ERROR_VARIABLE err TIMEOUT 240)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the headless runner failed (${status}): ${err}")
endif()
file(READ ${WORK}/runner/state.json dump)
set(expected)
string(JSON sounds GET "${dump}" sounds)
string(JSON count LENGTH "${sounds}")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON op GET "${sounds}" ${i} op)
    if(op STREQUAL "play")
      string(JSON file GET "${sounds}" ${i} file)
      string(JSON loop GET "${sounds}" ${i} loop)
      # CMake reads JSON booleans as ON and OFF.
      if(loop)
        set(loop true)
      else()
        set(loop false)
      endif()
      list(APPEND expected "sound play ${file} ${loop}")
    else()
      list(APPEND expected "sound ${op}")
    endif()
  endforeach()
endif()
string(JSON musicFile GET "${dump}" music file)
string(JSON musicState GET "${dump}" music state)
string(JSON musicVolume GET "${dump}" music volume)
list(APPEND expected "music ${musicFile} ${musicState} ${musicVolume}")
set(hostNames "com/zentravo/Quillomer/AppActivity=app" "com/brovanteq/Haldewyn/AppActivity=buswash")
string(JSON hostCalls GET "${dump}" host_calls)
string(JSON count LENGTH "${hostCalls}")
if(count GREATER 0)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON class GET "${hostCalls}" ${i} class)
    string(JSON method GET "${hostCalls}" ${i} method)
    foreach(pair ${hostNames})
      string(REPLACE "=" ";" pair "${pair}")
      list(GET pair 0 hostClass)
      if(class STREQUAL hostClass)
        list(GET pair 1 class)
      endif()
    endforeach()
    list(APPEND expected "host ${class}.${method}")
  endforeach()
endif()

file(STRINGS ${WORK}/calls.txt actual)
list(LENGTH expected expectedCount)
list(LENGTH actual actualCount)
set(i 0)
foreach(want ${expected})
  if(i GREATER_EQUAL actualCount)
    message(FATAL_ERROR "call ${i}: the library made no more calls (${actualCount}), the runner made \"${want}\"")
  endif()
  list(GET actual ${i} got)
  if(NOT got STREQUAL want)
    message(FATAL_ERROR "call ${i}: the library made \"${got}\", the runner \"${want}\"")
  endif()
  math(EXPR i "${i} + 1")
endforeach()
if(NOT actualCount EQUAL expectedCount)
  list(GET actual ${i} got)
  message(FATAL_ERROR "call ${i}: the library made \"${got}\", the runner no more calls (${expectedCount})")
endif()
message("felquist-jvm: ${expectedCount} calls equal the runner's")
