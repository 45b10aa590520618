# Runs one JVM test case and judges its output (cmake -P, so CI needs nothing but CMake):
# fails on a non-zero exit, on any line with "WARNING" (the -Xcheck:jni reports), unless the
# library wrote exactly one "main" line, and unless it logged one "threw" line per exception the
# host threw (the driver prints that count).
# Variables: JAVA, CLASSPATH (the launcher), HOST_CLASSES, ARGS (the driver's arguments, |-separated).
string(REPLACE "|" ";" ARGS "${ARGS}")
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
