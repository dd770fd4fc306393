# One library per folder from its sources, one GoogleTest program from its *_test.cpp files.
# Sources are globbed so that a new file needs no edit here.

function(parcelio_library name)
  cmake_parse_arguments(ARG "" "" "EXCLUDE;LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "_test\\.cpp$|/main\\.cpp$")
  foreach(pattern IN LISTS ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${pattern}")
  endforeach()
  add_library(${name} STATIC ${sources})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
endfunction()

function(parcelio_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB tests CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  if(NOT tests)
    return()
  endif()
  add_executable(${name} ${tests})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name}
    TEST_PREFIX "${name}."
    DISCOVERY_TIMEOUT 60)
  # Discovery cuts a list-valued property at its first ';', so the environment
  # is set on the discovered tests afterwards.
  set(env_script ${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake)
  file(WRITE ${env_script}
       "set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT \"${PARCELIO_SHARED_TEST_ENV}\")\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${env_script})
endfunction()

# Python tests that drive the real programs and read their outputs with real clients.
function(parcelio_python_tests)
  file(GLOB scripts CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/test_*.py)
  foreach(script IN LISTS scripts)
    get_filename_component(stem ${script} NAME_WE)
    add_test(NAME py.${stem}
             COMMAND ${PARCELIO_PYTHON} -m pytest -q -p no:cacheprovider ${script}
             WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
    set_tests_properties(py.${stem} PROPERTIES ENVIRONMENT "${PARCELIO_SHARED_TEST_ENV}")
  endforeach()
endfunction()

# A dialog program: its sources as the library <name>_ui with the resources of
# resources/<resources>/ embedded, the executable <name> from main.cpp, and
# <name>_tests from its *_test.cpp files.
function(parcelio_dialog_program name resources)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  parcelio_library(${name}_ui LIBS ${ARG_LIBS} parcelio_mfc)
  file(GLOB resource_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/${resources}/*.rc
       ${CMAKE_SOURCE_DIR}/resources/${resources}/*.png)
  qt_add_resources(${name}_ui ${name}_resources PREFIX /parcelio
                   BASE ${CMAKE_SOURCE_DIR}/resources/${resources} FILES ${resource_files})
  add_executable(${name} main.cpp)
  # Whole: the application object, which nothing names, registers itself at start.
  target_link_libraries(${name} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}_ui>")
  parcelio_tests(${name}_tests LIBS ${name}_ui)
endfunction()
