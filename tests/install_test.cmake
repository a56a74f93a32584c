# Installs the build into two fresh prefixes (one with a blank in its path) and checks what a
# desktop needs: the entry names the installed program by its absolute path (quoted where the
# path needs it) and validates, and the icons are PNGs with an alpha channel at theme sizes.
# Run by CTest with BUILD (the build tree), WORK (a scratch folder) and LIBDIR. The user's own
# install manifest (what an uninstall removes) is put back afterwards.

set(manifest "${BUILD}/install_manifest.txt")
set(saved "${WORK}/install_manifest.saved")
file(MAKE_DIRECTORY "${WORK}")
file(REMOVE "${saved}")
if(EXISTS "${manifest}")
  file(COPY_FILE "${manifest}" "${saved}")
endif()

macro(put_back_manifest)
  if(EXISTS "${saved}")
    file(COPY_FILE "${saved}" "${manifest}")
  else()
    file(REMOVE "${manifest}")
  endif()
endmacro()

function(fail message)
  put_back_manifest()
  message(FATAL_ERROR "${message}")
endfunction()

function(check_prefix prefix)
  file(REMOVE_RECURSE "${prefix}")
  execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${prefix}"
                  OUTPUT_QUIET RESULT_VARIABLE failed)
  if(failed)
    fail("install into ${prefix} failed")
  endif()

  set(program "${prefix}/${LIBDIR}/quorvant/bin/quorvant")
  if(NOT EXISTS "${program}" OR IS_DIRECTORY "${program}")
    fail("no installed program at ${program}")
  endif()
  set(entry "${prefix}/share/applications/quorvant.desktop")
  file(STRINGS "${entry}" lines)
  if(prefix MATCHES " ")
    set(exec "Exec=\"${program}\" %F")
  else()
    set(exec "Exec=${program} %F")
  endif()
  foreach(want "${exec}" "TryExec=${program}")
    list(FIND lines "${want}" at)
    if(at LESS 0)
      fail("${entry} lacks the line\n  ${want}\nit holds:\n${lines}")
    endif()
  endforeach()

  find_program(VALIDATE desktop-file-validate)
  if(VALIDATE)
    execute_process(COMMAND "${VALIDATE}" "${entry}" OUTPUT_VARIABLE said ERROR_VARIABLE said
                    RESULT_VARIABLE failed)
    if(failed OR NOT said STREQUAL "")
      fail("desktop-file-validate ${entry}:\n${said}")
    endif()
  endif()

  foreach(size 48 64 128 256)
    set(icon "${prefix}/share/icons/hicolor/${size}x${size}/apps/quorvant.png")
    if(NOT EXISTS "${icon}")
      fail("no icon at ${icon}")
    endif()
    # The PNG header: signature, IHDR, width and height, bit depth; colour type 6 is RGBA.
    file(READ "${icon}" header HEX LIMIT 26)
    string(SUBSTRING "${header}" 0 16 signature)
    string(SUBSTRING "${header}" 32 16 dimensions)
    string(SUBSTRING "${header}" 50 2 colourType)
    math(EXPR expected "${size}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" expected "${expected}")
    string(LENGTH "${expected}" n)
    math(EXPR pad "8 - ${n}")
    string(REPEAT "0" ${pad} zeros)
    set(side "${zeros}${expected}")
    if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT dimensions STREQUAL "${side}${side}"
       OR NOT colourType STREQUAL "06")
      fail("${icon} is not a ${size} by ${size} PNG with alpha (${header})")
    endif()
  endforeach()
  file(REMOVE_RECURSE "${prefix}")
endfunction()

check_prefix("${WORK}/prefix")
check_prefix("${WORK}/a prefix")
put_back_manifest()
