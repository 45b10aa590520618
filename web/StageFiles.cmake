cmake_minimum_required(VERSION 3.25)
# cmake -DFROM=build/assets -DTO=folder -P StageFiles.cmake: copies the game's own files (PNG,
# MP3, particle lists) into TO, leaving the contact sheets and the build's files behind, and
# removes from TO what is no longer in FROM.
file(GLOB wanted RELATIVE "${FROM}" "${FROM}/*.png" "${FROM}/*.mp3" "${FROM}/*.plist")
list(FILTER wanted EXCLUDE REGEX "^contact_sheet_")
file(MAKE_DIRECTORY "${TO}")
file(GLOB present RELATIVE "${TO}" "${TO}/*")
foreach(name IN LISTS present)
  if(NOT name IN_LIST wanted)
    file(REMOVE "${TO}/${name}")
  endif()
endforeach()
foreach(name IN LISTS wanted)
  file(COPY_FILE "${FROM}/${name}" "${TO}/${name}" ONLY_IF_DIFFERENT)
endforeach()
