# Stages the game's asset folder for the build tree and for installing:
#   cmake -DSOURCE=assets -DDEST=build/app/assets -DFONT=... -DFONT_LICENSE=... [-DICON=...] [-DCA_BUNDLE=...]
#         -P StageAssets.cmake
# copies every file of SOURCE (only those that changed), the bundled CJK font and its licence under
# fonts/, the application icon as icon.png (the window's icon), removes what no longer has a source, and writes
# the asset index (asset-index.txt) that the game reads in place of listing folders. The index is rewritten
# only when the list changes. With -DCA_BUNDLE=FILE (builds for a system whose certificate store libcurl
# cannot read, Android) the PEM bundle is staged as certs/ca-certificates.crt, which the game hands to
# libcurl for https.
cmake_minimum_required(VERSION 3.25)

set(index_name asset-index.txt)
file(GLOB_RECURSE sources RELATIVE "${SOURCE}" LIST_DIRECTORIES false "${SOURCE}/*")
list(FILTER sources EXCLUDE REGEX "(^|/)\\.|~$|\\.tmp$")
list(REMOVE_ITEM sources ${index_name})

set(staged "")
foreach(rel IN LISTS sources)
  get_filename_component(dir "${DEST}/${rel}" DIRECTORY)
  file(MAKE_DIRECTORY "${dir}")
  file(COPY_FILE "${SOURCE}/${rel}" "${DEST}/${rel}" ONLY_IF_DIFFERENT)
  list(APPEND staged "${rel}")
endforeach()

get_filename_component(font_name "${FONT}" NAME)
get_filename_component(font_stem "${FONT}" NAME_WE)
file(MAKE_DIRECTORY "${DEST}/fonts")
file(COPY_FILE "${FONT}" "${DEST}/fonts/${font_name}" ONLY_IF_DIFFERENT)
file(COPY_FILE "${FONT_LICENSE}" "${DEST}/fonts/${font_stem}-LICENSE.txt" ONLY_IF_DIFFERENT)
list(APPEND staged "fonts/${font_name}" "fonts/${font_stem}-LICENSE.txt")
if(DEFINED ICON AND NOT ICON STREQUAL "")
  file(COPY_FILE "${ICON}" "${DEST}/icon.png" ONLY_IF_DIFFERENT)
  list(APPEND staged "icon.png")
endif()
if(CA_BUNDLE)
  file(MAKE_DIRECTORY "${DEST}/certs")
  file(COPY_FILE "${CA_BUNDLE}" "${DEST}/certs/ca-certificates.crt" ONLY_IF_DIFFERENT)
  list(APPEND staged "certs/ca-certificates.crt")
endif()
list(SORT staged)

# Files left from an earlier build whose source is gone.
file(GLOB_RECURSE present RELATIVE "${DEST}" LIST_DIRECTORIES false "${DEST}/*")
foreach(rel IN LISTS present)
  if(NOT rel STREQUAL index_name AND NOT rel IN_LIST staged)
    file(REMOVE "${DEST}/${rel}")
  endif()
endforeach()

list(JOIN staged "\n" text)
set(text "${text}\n")
set(old "")
if(EXISTS "${DEST}/${index_name}")
  file(READ "${DEST}/${index_name}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${DEST}/${index_name}" "${text}")
endif()
