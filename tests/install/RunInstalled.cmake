# cmake -DBUILD_DIR=... [-DVALIDATE=desktop-file-validate] -P RunInstalled.cmake
#
# Installs the build into a new temporary prefix, checks what landed there, runs the
# installed demo with strict assets, and runs it again with the installed assets moved
# away: it must then fail rather than find the build's.
include(${CMAKE_CURRENT_LIST_DIR}/ScratchFolder.cmake)
scratch_folder(prefix felquist-install-test)

execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${prefix}"
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  fail("cmake --install failed (${status}):\n${out}${err}")
endif()

set(assets "${prefix}/share/felquist/assets")
foreach(file bin/felquist share/felquist/assets/bg_music.mp3 share/felquist/assets/Coin_Bg_ipad.png
    share/applications/felquist.desktop share/icons/hicolor/scalable/apps/felquist.svg)
  if(NOT EXISTS "${prefix}/${file}")
    fail("not installed: ${file}")
  endif()
endforeach()
# The program is installed stripped: no symbol table, no debug information.
find_program(FILE_COMMAND file)
if(FILE_COMMAND)
  execute_process(COMMAND "${FILE_COMMAND}" -b "${prefix}/bin/felquist" OUTPUT_VARIABLE kind)
  if(NOT kind MATCHES ", stripped")
    fail("the installed program is not stripped: ${kind}")
  endif()
endif()
file(GLOB strays "${assets}/contact_sheet_*" "${assets}/CMakeFiles" "${assets}/Makefile" "${assets}/*.cmake")
if(strays)
  fail("installed with the assets but not one of them: ${strays}")
endif()
if(VALIDATE)
  execute_process(COMMAND "${VALIDATE}" "${prefix}/share/applications/felquist.desktop"
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT "${out}${err}" STREQUAL "")
    fail("desktop-file-validate: ${out}${err}")
  endif()
else()
  message(STATUS "no desktop-file-validate: the menu entry is not checked")
endif()

# The installed program names its own asset folder as the default.
execute_process(COMMAND "${prefix}/bin/felquist" --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
string(FIND "${help}" "(default: ${assets})" at)
if(NOT status EQUAL 0 OR at LESS 0)
  fail("the installed program's default assets are not ${assets}:\n${help}")
endif()

execute_process(COMMAND "${prefix}/bin/felquist" --demo "${prefix}/shots" --strict-assets
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB shots "${prefix}/shots/*.png")
if(NOT status EQUAL 0 OR NOT shots)
  fail("the installed demo failed (${status}):\n${out}${err}")
endif()

# Without its own assets it must not run on the build's.
file(RENAME "${assets}" "${prefix}/assets-moved-away")
execute_process(COMMAND "${prefix}/bin/felquist" --demo "${prefix}/shots-again" --strict-assets
  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 3)
  fail("with its assets gone the installed demo should fail with status 3, not ${status}:\n${out}${err}")
endif()

file(REMOVE_RECURSE "${prefix}")
