# The Windows build's tests (included by tests/CMakeLists.txt for CMAKE_SYSTEM_NAME Windows), run
# under wine. The test support's pure parts and each folder's tests that need no POSIX host: the
# whole-program tests run the .exe from the native build's test programs instead (make
# test-windows), since their support starts processes, changes users and drives pseudo-terminals.
add_library(horalux_test_support STATIC
    support/board_texts.cpp
    support/bulletin_reading.cpp
    support/reader_model.cpp
    support/log_shapes.cpp
    support/random_log.cpp
    support/record_model.cpp
    support/worked_example.cpp)
target_include_directories(horalux_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(horalux_test_support PUBLIC horalux_core PRIVATE horalux_warnings)
set(HORALUX_TEST_OPTIONS -Wno-missing-field-initializers)
target_compile_options(horalux_test_support PRIVATE ${HORALUX_TEST_OPTIONS})

# horalux_windows_tests(FOLDER SOURCE...): the program FOLDER_tests and its tests for ctest, each
# test program run once under the emulator (wine) with its own GoogleTest report: discovering
# every test by name would start wine once a test.
function(horalux_windows_tests folder)
  set(target ${folder}_tests)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE horalux_test_support horalux_warnings GTest::gtest_main)
  target_compile_options(${target} PRIVATE ${HORALUX_TEST_OPTIONS})
  add_test(NAME ${target} COMMAND ${target} --gtest_brief=1)
  set_tests_properties(${target} PROPERTIES TIMEOUT 600)
endfunction()

horalux_windows_tests(bulletin
    bulletin/ansi_drawing_test.cpp
    bulletin/bulletin_text_test.cpp
    bulletin/chart_scale_test.cpp
    bulletin/html_page_test.cpp)
horalux_windows_tests(console
    console/ask_answer_test.cpp
    console/frame_renderer_test.cpp
    console/line_editor_test.cpp
    console/screen_model_test.cpp
    console/title_screen_test.cpp
    console/utf8_decoder_test.cpp)
horalux_windows_tests(files
    files/dos_name_test.cpp
    files/text_reader_differential_test.cpp
    files/text_reader_memory_test.cpp
    files/text_reader_rules_test.cpp)
horalux_windows_tests(win32
    windows/win32_files_test.cpp
    windows/x87_precision_test.cpp)
# Alone in its program: once an ending is asked, every later step of the process ends there.
horalux_windows_tests(end_request
    windows/end_request_test.cpp)
horalux_windows_tests(run
    run/caller_line_progress_test.cpp)
horalux_windows_tests(scan
    scan/byte_patterns_test.cpp
    scan/scan_caller_log_test.cpp
    scan/scan_differential_test.cpp
    scan/scan_pieces_test.cpp)
horalux_windows_tests(settings
    settings/ask_settings_test.cpp)
horalux_windows_tests(text
    text/clock_test.cpp
    text/cp437_test.cpp
    text/diagnostic_text_test.cpp
    text/number_test.cpp
    text/number_text_test.cpp
    text/text_ops_test.cpp
    text/text_value_test.cpp)

# The helper of the whole-program tests that holds a file open without sharing it (make
# test-windows passes it to them as HORALUX_TEST_HOLDER).
add_executable(horalux_hold_file windows/hold_file.cpp)
target_link_libraries(horalux_hold_file PRIVATE horalux_warnings)
