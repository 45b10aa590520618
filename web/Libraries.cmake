# The libraries of the web build, as the targets the desktop build finds with pkg-config and
# find_package: FELQUIST_WEB_DEPS is the prefix scripts/web-deps.sh installed them into.
set(FELQUIST_WEB_DEPS "" CACHE PATH "Prefix of the web build's libraries (scripts/web-deps.sh)")
if(NOT EXISTS "${FELQUIST_WEB_DEPS}/lib/libpng16.a")
  message(FATAL_ERROR "FELQUIST_WEB_DEPS must name the prefix scripts/web-deps.sh built")
endif()
# Exceptions are on (nlohmann_json and the store use them); emcc leaves them off by default.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

function(felquist_web_library target library)
  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${FELQUIST_WEB_DEPS}/lib/${library}"
    INTERFACE_INCLUDE_DIRECTORIES "${FELQUIST_WEB_DEPS}/include")
endfunction()
felquist_web_library(felquist_web_zlib libz.a)
felquist_web_library(PNG::PNG libpng16.a)
set_property(TARGET PNG::PNG PROPERTY INTERFACE_LINK_LIBRARIES felquist_web_zlib)
felquist_web_library(PkgConfig::PUGIXML libpugixml.a)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)
set_target_properties(nlohmann_json::nlohmann_json PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${FELQUIST_WEB_DEPS}/include")
# The web has one thread: nothing to link for it.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
