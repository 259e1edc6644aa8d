# ZV_SANITIZE: AddressSanitizer + UndefinedBehaviorSanitizer for every target, JUCE included.
# ZV_SANITIZE_THREAD: ThreadSanitizer for every target (it can't be combined with the above).
# ZV_FUZZ: the libFuzzer programs of tests/fuzz (needs clang): everything is built with
# AddressSanitizer + UndefinedBehaviorSanitizer and libFuzzer's coverage hooks.
if(ZV_SANITIZE AND ZV_SANITIZE_THREAD)
    message(FATAL_ERROR "ZV_SANITIZE and ZV_SANITIZE_THREAD can't be used together")
endif()
if(ZV_SANITIZE OR ZV_FUZZ)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
if(ZV_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "ZV_FUZZ needs clang (CC=clang-14 CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()
if(ZV_SANITIZE_THREAD)
    # Ableton Link's networking (asio) uses atomic_thread_fence, which GCC warns the thread
    # sanitizer cannot model; the project's own code uses none, so the warning (an error with
    # warnings as errors) would only ever name those third-party headers.
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -Wno-tsan)
    add_link_options(-fsanitize=thread)
endif()
