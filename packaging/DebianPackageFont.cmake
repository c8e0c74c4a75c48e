# CPack pre-build script for the Debian packages: the assets' copy of WenQuanYi Micro Hei becomes a
# relative link to the font fonts-wqy-microhei installs (ferngrit-data depends on it), and the copy of its
# licence goes (that package carries it). The game reads the font through the link as before.
set(font_dir usr/share/games/ferngrit/assets/fonts)
set(system_font usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
file(GLOB_RECURSE fonts LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/${font_dir}/wqy-microhei.ttc")
if(NOT fonts)
  message(FATAL_ERROR "DebianPackageFont: no ${font_dir}/wqy-microhei.ttc under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(font IN LISTS fonts)
  get_filename_component(dir "${font}" DIRECTORY)
  string(REGEX REPLACE "/${font_dir}$" "" root "${dir}")
  file(RELATIVE_PATH target "${dir}" "${root}/${system_font}")
  file(REMOVE "${font}" "${dir}/wqy-microhei-LICENSE.txt")
  file(CREATE_LINK "${target}" "${font}" SYMBOLIC)
  message(STATUS "DebianPackageFont: ${font_dir}/wqy-microhei.ttc -> ${target}")
endforeach()
