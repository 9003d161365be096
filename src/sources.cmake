# The sources of each part under src/, one list a folder, named relative to src/. A new .cpp goes
# in its folder's list (sorted); main.cpp alone stays out, as it makes the program. The ctest
# check sources_listed fails on a source under src/ or tests/ that no list names.
# CMakeLists.txt builds the core library of all the lists; fuzz/CMakeLists.txt takes some of them.
set(HORALUX_FAILURE_SOURCES
    failure/host_error_posix.cpp
    failure/run_failure.cpp)
set(HORALUX_POSIX_SOURCES
    posix/posix_io.cpp)
set(HORALUX_TEXT_SOURCES
    text/clock.cpp
    text/cp437.cpp
    text/diagnostic_text.cpp
    text/local_time_posix.cpp
    text/number.cpp
    text/number_text.cpp
    text/text_ops.cpp
    text/text_value.cpp)
set(HORALUX_FILES_SOURCES
    files/dos_drive.cpp
    files/dos_drive_posix.cpp
    files/dos_name.cpp
    files/file_errors.cpp
    files/file_failure.cpp
    files/file_slots.cpp
    files/file_source.cpp
    files/file_target.cpp
    files/path_walk.cpp
    files/pending_write.cpp
    files/stale_temporaries.cpp
    files/temporary_file.cpp
    files/temporary_file_owner.cpp
    files/temporary_name.cpp
    files/text_reader.cpp
    files/text_writer.cpp)
set(HORALUX_CONSOLE_SOURCES
    console/ask_answer.cpp
    console/frame_renderer.cpp
    console/host_console.cpp
    console/host_terminal.cpp
    console/line_editor.cpp
    console/model_console.cpp
    console/screen_model.cpp
    console/stream_keyboard.cpp
    console/terminal_keyboard.cpp
    console/terminal_presenter.cpp
    console/title_screen.cpp
    console/unseen_console.cpp
    console/utf8_decoder.cpp)
set(HORALUX_SCAN_SOURCES
    scan/byte_patterns.cpp
    scan/byte_patterns_avx2.cpp
    scan/byte_patterns_neon.cpp
    scan/byte_patterns_sse2.cpp
    scan/scan_caller_log.cpp
    scan/scan_pieces.cpp
    scan/span_walk.cpp
    scan/worker_threads_posix.cpp)
# horalux_vector_variant_flags(SRC_DIR): each variant of the byte search is a source of its own,
# compiled for its own instruction set, and on another processor holds nothing. SSE2 and NEON are
# their processors' baseline; the AVX2 variant alone needs a flag, which nothing else is compiled
# with (a processor without AVX2 never runs that source's code). SRC_DIR: the src/ the sources are
# taken from; it sets the flags for the targets of the calling directory.
function(horalux_vector_variant_flags src_dir)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$" AND CMAKE_CXX_COMPILER_ID MATCHES "^(GNU|Clang)$")
    set_source_files_properties(${src_dir}/scan/byte_patterns_avx2.cpp PROPERTIES COMPILE_OPTIONS -mavx2)
  endif()
endfunction()
set(HORALUX_SETTINGS_SOURCES
    settings/ask_settings.cpp
    settings/read_settings.cpp
    settings/stored_value.cpp
    settings/usable_names.cpp
    settings/write_settings.cpp)
set(HORALUX_BULLETIN_SOURCES
    bulletin/ansi_drawing.cpp
    bulletin/bulletin_text.cpp
    bulletin/chart_scale.cpp
    bulletin/html_page.cpp
    bulletin/write_bulletins.cpp
    bulletin/write_html_page.cpp)
# The version's source is generated from run/version.cpp.in (CMakeLists.txt).
set(HORALUX_RUN_SOURCES
    run/bulletin_preview.cpp
    run/command_line.cpp
    run/diagnostics.cpp
    run/drive_root.cpp
    run/drive_root_posix.cpp
    run/dry_run.cpp
    run/log_warnings.cpp
    run/posix_run_host.cpp
    run/report_run_failure.cpp
    run/run_main.cpp
    run/run_phases.cpp
    run/run_program.cpp
    run/run_setup.cpp
    run/signal_handlers.cpp)
# The host's calls. HORALUX_POSIX_HOST_SOURCES: the files of the lists above that only a POSIX
# host builds; a Windows build (CMAKE_SYSTEM_NAME Windows) leaves them out and takes
# HORALUX_WIN32_HOST_SOURCES (src/win32 and each part's *_win32.cpp) in their place.
set(HORALUX_POSIX_HOST_SOURCES
    console/host_terminal.cpp
    console/terminal_keyboard.cpp
    failure/host_error_posix.cpp
    files/dos_drive_posix.cpp
    files/file_source.cpp
    files/file_target.cpp
    files/path_walk.cpp
    files/pending_write.cpp
    files/stale_temporaries.cpp
    files/temporary_file.cpp
    posix/posix_io.cpp
    run/drive_root_posix.cpp
    run/posix_run_host.cpp
    run/signal_handlers.cpp
    scan/worker_threads_posix.cpp
    text/local_time_posix.cpp)
set(HORALUX_WIN32_HOST_SOURCES
    console/host_terminal_win32.cpp
    console/terminal_keyboard_win32.cpp
    files/dos_drive_win32.cpp
    files/file_source_win32.cpp
    files/file_target_win32.cpp
    files/pending_write_win32.cpp
    files/stale_temporaries_win32.cpp
    files/temporary_file_win32.cpp
    run/drive_root_win32.cpp
    run/signal_handlers_win32.cpp
    run/win32_run_host.cpp
    scan/worker_threads_win32.cpp
    text/local_time_win32.cpp
    win32/crt_io.cpp
    win32/end_request.cpp
    win32/held_directory.cpp
    win32/host_error_win32.cpp
    win32/win32_errors.cpp
    win32/x87_precision.cpp)
# The program's main: run/main.cpp, and on Windows run/main_win32.cpp in its place.
set(HORALUX_WIN32_MAIN run/main_win32.cpp)
