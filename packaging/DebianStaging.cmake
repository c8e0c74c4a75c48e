# CPack pre-build script: the staged package trees made the way Debian ships them.
# - The assets' copy of WenQuanYi Micro Hei becomes a relative link to the font fonts-wqy-microhei installs
#   (ferngrit-data depends on it) and the copy of its licence goes (that package carries it). The game reads
#   the font through the link as before.
# - The program loses its .comment and .note sections, as Debian's own stripping does.
set(font_dir usr/share/games/ferngrit/assets/fonts)
set(system_font usr/share/fonts/truetype/wqy/wqy-microhei.ttc)
file(GLOB_RECURSE fonts LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/${font_dir}/wqy-microhei.ttc")
if(NOT fonts)
  message(FATAL_ERROR "DebianStaging: no ${font_dir}/wqy-microhei.ttc under ${CPACK_TEMPORARY_DIRECTORY}")
endif()
foreach(font IN LISTS fonts)
  get_filename_component(dir "${font}" DIRECTORY)
  string(REGEX REPLACE "/${font_dir}$" "" root "${dir}")
  file(RELATIVE_PATH target "${dir}" "${root}/${system_font}")
  file(REMOVE "${font}" "${dir}/wqy-microhei-LICENSE.txt")
  file(CREATE_LINK "${target}" "${font}" SYMBOLIC)
  message(STATUS "DebianStaging: ${font_dir}/wqy-microhei.ttc -> ${target}")
endforeach()

find_program(OBJCOPY objcopy REQUIRED)
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_DIRECTORY}/*/usr/games/ferngrit")
foreach(program IN LISTS programs)
  execute_process(COMMAND ${OBJCOPY} --remove-section=.comment --remove-section=.note "${program}"
                  COMMAND_ERROR_IS_FATAL ANY)
endforeach()
