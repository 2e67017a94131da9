# Installs BUILD_DIR into a fresh PREFIX and checks what arrived: the three
# programs (executable), the manuals (the Chinese and the English one, every
# page each links to present), the icon at every hicolor size, the desktop entry (valid, when
# VALIDATE names desktop-file-validate), the manual pages, the shell completion, the
# software-centre metadata and the MIME types.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
  RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${_status}):\n${_output}")
endif()

set(_faults "")
foreach(_program dravik dravik-cli dravik-open)
  execute_process(COMMAND test -f ${PREFIX}/bin/${_program} -a -x ${PREFIX}/bin/${_program} RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    string(APPEND _faults "no program bin/${_program}\n")
  endif()
endforeach()

set(_files share/applications/example.morvane.Dravik.desktop share/dravik/help/zh/index.html
  share/dravik/help/en/index.html share/metainfo/example.morvane.Dravik.metainfo.xml
  share/mime/packages/dravik.xml share/bash-completion/completions/dravik-cli
  share/zsh/vendor-completions/_dravik-cli)
foreach(_page dravik dravik-cli dravik-open)
  list(APPEND _files share/man/man1/${_page}.1.gz)
endforeach()
foreach(_size 16 32 48 64 128)
  list(APPEND _files share/icons/hicolor/${_size}x${_size}/apps/dravik.png)
endforeach()
# Every file of the manual's source folder is installed.
file(GLOB_RECURSE _help RELATIVE ${SOURCE_DIR}/resources/help ${SOURCE_DIR}/resources/help/*)
foreach(_file ${_help})
  list(APPEND _files share/dravik/help/${_file})
endforeach()
foreach(_file ${_files})
  if(NOT EXISTS ${PREFIX}/${_file})
    string(APPEND _faults "no file ${_file}\n")
  endif()
endforeach()

# The pages link to each other and to their style sheet by relative paths,
# each manual within its own folder.
foreach(_language zh en)
  file(GLOB _pages ${PREFIX}/share/dravik/help/${_language}/*.html)
  foreach(_page ${_pages})
    file(READ ${_page} _text)
    string(REGEX MATCHALL "(href|src)=\"[^\"#:]+" _links "${_text}")
    foreach(_link ${_links})
      string(REGEX REPLACE "^(href|src)=\"" "" _target "${_link}")
      if(NOT EXISTS ${PREFIX}/share/dravik/help/${_language}/${_target})
        get_filename_component(_name ${_page} NAME)
        string(APPEND _faults "${_language}/${_name} links to a missing ${_target}\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(VALIDATE)
  execute_process(COMMAND ${VALIDATE} ${PREFIX}/share/applications/example.morvane.Dravik.desktop
    RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _status EQUAL 0 OR _output MATCHES "error:|warning:")
    string(APPEND _faults "the desktop entry is not valid:\n${_output}")
  endif()
endif()

if(_faults)
  message(FATAL_ERROR "The install into ${PREFIX} is incomplete:\n${_faults}")
endif()
