# One static library per source folder, its sources found by glob so that adding a file needs no
# edit here.

# The checking build precompiles the library headers most of a target's sources include: it
# compiles every file once, and parsing Qt and GoogleTest is half of a test file's compile time.
set(YRK_PCH_STD <algorithm> <array> <filesystem> <functional> <map> <memory> <set> <string>
    <vector>)
set(YRK_PCH_QT <QApplication> <QWidget> <QDialog> <QLabel> <QPushButton> <QLineEdit> <QCheckBox>
    <QRadioButton> <QToolButton> <QGroupBox> <QComboBox> <QListWidget> <QTableWidget>
    <QPlainTextEdit> <QAction> <QMenu> <QTimer> <QImage>)

function(yrk_library name)
  cmake_parse_arguments(A "QT" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.h)
    list(APPEND srcs ${found})
  endforeach()
  list(FILTER srcs INCLUDE REGEX "\\.cpp$")
  if(srcs)
    foreach(dir IN LISTS A_DIRS)
      file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.h)
      list(APPEND srcs ${hdrs})
    endforeach()
    add_library(${name} STATIC ${srcs})
    set_target_properties(${name} PROPERTIES UNITY_BUILD ${YRK_UNITY})
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    if(A_QT)
      set_target_properties(${name} PROPERTIES AUTOMOC ON)
      if(YRK_SANITIZE)
        target_precompile_headers(${name} PRIVATE ${YRK_PCH_STD} ${YRK_PCH_QT})
      endif()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# One test program per tests/ folder; each GoogleTest case becomes a CTest test. SCREEN runs each
# case on a display of its own (Xvfb with a window manager, tests/scripts/on_x_display.sh).
function(yrk_test name)
  cmake_parse_arguments(A "QT;SCREEN" "" "DIRS;DEPS" ${ARGN})
  set(srcs "")
  foreach(dir IN LISTS A_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND srcs ${found})
  endforeach()
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests
    UNITY_BUILD ${YRK_UNITY})
  if(YRK_SANITIZE)
    # The checking build compiles the test sources unoptimised, which halves their compile time;
    # a run's time is spent in the libraries and the shared test helpers, which keep theirs.
    target_compile_options(${name} PRIVATE -O0)
    # A test program starts once for each of its tests: linked at a fixed address it starts
    # without the loader relocating its pointers, which was a third of the start.
    target_link_options(${name} PRIVATE -no-pie)
    # The test programs of one kind (with Qt, without) are compiled alike, so the first of each
    # kind precompiles the headers and the others take its precompiled header.
    if(A_QT)
      set(kind QT)
    else()
      set(kind CORE)
    endif()
    get_property(first GLOBAL PROPERTY YRK_PCH_TEST_${kind})
    if(first)
      target_precompile_headers(${name} REUSE_FROM ${first})
    elseif(A_QT)
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${YRK_PCH_STD} ${YRK_PCH_QT} <QTest>)
      set_property(GLOBAL PROPERTY YRK_PCH_TEST_${kind} ${name})
    else()
      target_precompile_headers(${name} PRIVATE <gtest/gtest.h> ${YRK_PCH_STD})
      set_property(GLOBAL PROPERTY YRK_PCH_TEST_${kind} ${name})
    endif()
  endif()
  if(A_QT)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${A_DEPS} support_qt GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} support_main GTest::gtest GTest::gmock)
  endif()
  if(A_SCREEN)
    set_target_properties(${name} PROPERTIES CROSSCOMPILING_EMULATOR
      "bash;${CMAKE_SOURCE_DIR}/tests/scripts/on_x_display.sh")
  endif()
  # The cases are listed when CTest starts (cmake/YrkTestBatches.cmake); each case on a display
  # of its own runs in a process of its own.
  set(batched ON)
  set(emulator "")
  if(A_SCREEN)
    set(batched OFF)
    set(emulator "bash [==[${CMAKE_SOURCE_DIR}/tests/scripts/on_x_display.sh]==]")
  endif()
  set(listing ${CMAKE_CURRENT_BINARY_DIR}/${name}_tests.cmake)
  file(GENERATE OUTPUT ${listing} CONTENT "set(YRK_TEST_EXECUTABLE [==[$<TARGET_FILE:${name}>]==])
set(YRK_TEST_EMULATOR ${emulator})
set(YRK_TEST_WORKING_DIR [==[${CMAKE_BINARY_DIR}/tests]==])
set(YRK_TEST_COSTS [==[${CMAKE_SOURCE_DIR}/tests/test_costs.txt]==])
set(YRK_TEST_BATCHED ${batched})
set(YRK_TEST_ENVIRONMENT QT_QPA_PLATFORM=offscreen)
include([==[${CMAKE_SOURCE_DIR}/cmake/YrkTestBatches.cmake]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${listing})
endfunction()

function(yrk_benchmark name)
  if(NOT benchmark_FOUND)
    return()
  endif()
  add_executable(${name} ${ARGN})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/benchmarks)
endfunction()
