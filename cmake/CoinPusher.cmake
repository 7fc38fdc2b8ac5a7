# Helpers shared by the module CMakeLists files.

# coinpusher_module(NAME <target> DIR <folder> [DEPS ...] [SYSTEM_DEPS ...])
# Builds every .cpp under DIR into a static library; the repository root is the include root.
function(coinpusher_module)
  cmake_parse_arguments(M "" "NAME;DIR" "DEPS;SYSTEM_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(sources)
    add_library(${M_NAME} STATIC ${sources})
    set(scope PUBLIC)
  else()
    add_library(${M_NAME} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${M_NAME} ${scope} ${PROJECT_SOURCE_DIR})
  target_link_libraries(${M_NAME} ${scope} ${M_DEPS} ${M_SYSTEM_DEPS})
  if(sources)
    target_link_libraries(${M_NAME} PRIVATE coinpusher_warnings)
  endif()
endfunction()

# coinpusher_test(NAME <exe> DIR <folder> DEPS ...): one GoogleTest executable per folder.
function(coinpusher_test)
  cmake_parse_arguments(T "" "NAME;DIR" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${T_NAME} ${sources})
  target_link_libraries(${T_NAME} PRIVATE ${T_DEPS} coinpusher_test_support GTest::gtest_main GTest::gmock coinpusher_warnings)
  # Where the tests find the data assets and the game's executable.
  target_compile_definitions(${T_NAME} PRIVATE COINPUSHER_RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources"
    COINPUSHER_BIN_DIR="${PROJECT_BINARY_DIR}/app" COINPUSHER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Tests that read data assets through the default lookup find the source tree's,
  # wherever the build folder is (the lookup alone only finds a folder above the executable).
  gtest_discover_tests(${T_NAME} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "COINPUSHER_RESOURCES=${PROJECT_SOURCE_DIR}/resources")
endfunction()
