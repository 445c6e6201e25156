# Project-wide warning and sanitizer flags, applied through the target `project_options`.
add_library(project_options INTERFACE)
target_compile_options(project_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow=local -Wnon-virtual-dtor)
if(WERROR)
  target_compile_options(project_options INTERFACE -Werror)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  # GCC 12 at -O3 reports -Wrestrict inside libstdc++'s own string code for "text" + std::string
  target_compile_options(project_options INTERFACE -Wno-restrict)
endif()
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  # rapidjson 1.1 under C++20
  target_compile_options(project_options INTERFACE -Wno-ambiguous-reversed-operator)
endif()
if(SANITIZE)
  target_compile_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow
                                                   -fno-omit-frame-pointer
                                                   -fno-sanitize-recover=undefined,float-cast-overflow)
  target_link_options(project_options INTERFACE -fsanitize=address,undefined,float-cast-overflow)
endif()
