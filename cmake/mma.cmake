# Component types, scenes and prefabs register themselves from static initialisers, so no file of
# ours may be dropped by the linker. Our libraries are therefore object libraries, and a program
# links the objects of every library it needs, directly or not (mma_link works out the closure).
set(MMA_CONTENT_DIR ${CMAKE_SOURCE_DIR}/content)

function(mma_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;EXTERNAL" ${ARGN})
  add_library(${name} OBJECT ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} ${ARG_EXTERNAL})
  set_property(TARGET ${name} PROPERTY MMA_DEPS ${ARG_DEPS})
endfunction()

function(_mma_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue lib)
    if(lib IN_LIST result)
      continue()
    endif()
    list(APPEND result ${lib})
    get_property(deps TARGET ${lib} PROPERTY MMA_DEPS)
    list(APPEND queue ${deps})
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(mma_link target)
  _mma_closure(libs ${ARGN})
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()

# One test program per folder of tests.
function(mma_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mma_link(${name} ${ARG_DEPS} mma_test_support)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "MMA_CONTENT_DIR=${MMA_CONTENT_DIR}")
endfunction()

function(mma_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  mma_link(${name} ${ARG_DEPS} mma_test_support)
  target_link_libraries(${name} PRIVATE benchmark::benchmark)
endfunction()
