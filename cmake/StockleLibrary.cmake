# stockle_library(NAME QT <Qt components> DEPS <lower layers>)
# Every .cpp/.h of the folder belongs to the library; new files need no edit here.
function(stockle_library name)
  cmake_parse_arguments(A "" "" "QT;DEPS;LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  foreach(q IN LISTS A_QT)
    target_link_libraries(${name} PUBLIC Qt6::${q})
  endforeach()
  target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_LIBS})
  # Qt headers are most of every compile; precompile them once per library.
  target_precompile_headers(${name} PRIVATE <QString> <QStringList> <QList> <QVariant>)
endfunction()

# stockle_test(NAME LIBS <libraries>): one GoogleTest executable from every .cpp of the folder.
function(stockle_test name)
  cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${A_LIBS} testsupport GTest::gtest Qt6::Test)
  target_precompile_headers(${name} PRIVATE <QString> <QStringList> <gtest/gtest.h>)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;STOCKLE_BIN_DIR=${STOCKLE_BIN_DIR}"
    TIMEOUT 600)
endfunction()
