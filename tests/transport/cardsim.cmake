# Tests of the card simulator itself, so the transport tests can rely on it. Each case starts
# cardsim as a process, found through the CARDSIM environment variable.
add_executable(cardsim_tests
  cardsim_main.cpp
  cardsim_support.cpp
  cardsim_network_test.cpp
  cardsim_serial_test.cpp
  cardsim_record_test.cpp
  cardsim_downloads_test.cpp
  cardsim_options_test.cpp
)
target_link_libraries(cardsim_tests PRIVATE GTest::gtest Qt6::Core)
add_dependencies(cardsim_tests cardsim)
gtest_discover_tests(cardsim_tests
  DISCOVERY_MODE PRE_TEST
  NO_PRETTY_VALUES
  PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
    ENVIRONMENT_MODIFICATION "CARDSIM=set:$<TARGET_FILE:cardsim>")
