cmake_minimum_required(VERSION 3.25)
# cmake -DOUT=site -DSOURCE=sw.js -DICON=felquist.svg -P FinishSite.cmake: writes the service
# worker with a cache name taken from this build's files (a new build, a new cache) and the
# home-screen icons from the game's SVG icon.
# Every file the worker caches counts: a changed page is a new version as much as a new game.
set(hashes "")
foreach(name felquist.wasm felquist.data felquist.js felquist-page.js index.html manifest.webmanifest icon.svg)
  file(MD5 "${OUT}/${name}" hash)
  string(APPEND hashes "${hash}")
endforeach()
file(MD5 "${SOURCE}" hash)
string(MD5 version "${hashes}${hash}")
string(SUBSTRING "${version}" 0 12 version)
file(READ "${SOURCE}" worker)
string(REPLACE "@FELQUIST_WEB_VERSION@" "${version}" worker "${worker}")
file(CONFIGURE OUTPUT "${OUT}/sw.js" CONTENT "${worker}" @ONLY)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 192 512)
  if(EXISTS "${OUT}/icon-${size}.png" AND "${OUT}/icon-${size}.png" IS_NEWER_THAN "${ICON}")
    continue()
  endif()
  execute_process(COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${OUT}/icon-${size}.png" "${ICON}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not draw the ${size} px icon")
  endif()
endforeach()
