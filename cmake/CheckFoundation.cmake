# The foundation depends on nothing above it: no file under core/ includes a header of dialogs/, match/, lobby/,
# account/, app/ or screens/, however the path is spelled ("x/..", "../x", <x/...>).
# Run as a test: cmake -DROOT=<source folder> -P CheckFoundation.cmake
file(GLOB_RECURSE files "${ROOT}/core/*")
set(found "")
foreach(file ${files})
  file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${includes})
    if(line MATCHES "[<\"/](dialogs|match|lobby|account|app|screens)/")
      file(RELATIVE_PATH name "${ROOT}" "${file}")
      string(APPEND found "\n  ${name}: ${line}")
    endif()
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "core/ includes what stands above it:${found}")
endif()
