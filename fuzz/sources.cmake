# The fuzz targets' checks, named relative to fuzz/: built into the fuzz targets
# (fuzz/CMakeLists.txt) and replayed over their corpora by the fault tests
# (tests/faults/CMakeLists.txt). A new check goes in this list.
set(HORALUX_FUZZ_CHECK_SOURCES
    checks/bulletin_check.cpp
    checks/dos_name_check.cpp
    checks/reader_check.cpp
    checks/scan_pieces_check.cpp
    checks/targets.cpp
    checks/text_value_check.cpp)
