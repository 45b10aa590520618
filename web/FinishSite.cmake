cmake_minimum_required(VERSION 3.25)
# cmake -DOUT=site -DSOURCE=sw.js -DICON=felquist.svg -P FinishSite.cmake: writes the service
# worker with a cache name taken from this build's files (a new build, a new cache) and the
# home-screen icons from the game's SVG icon.
file(MD5 "${OUT}/felquist.wasm" wasm)
file(MD5 "${OUT}/felquist.data" data)
file(MD5 "${OUT}/felquist.js" js)
string(MD5 version "${wasm}${data}${js}")
string(SUBSTRING "${version}" 0 12 version)
file(READ "${SOURCE}" worker)
string(REPLACE "@FELQUIST_WEB_VERSION@" "${version}" worker "${worker}")
file(WRITE "${OUT}/sw.js" "${worker}")
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
foreach(size 192 512)
  execute_process(COMMAND "${RSVG_CONVERT}" -w ${size} -h ${size} -o "${OUT}/icon-${size}.png" "${ICON}"
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "rsvg-convert could not draw the ${size} px icon")
  endif()
endforeach()
