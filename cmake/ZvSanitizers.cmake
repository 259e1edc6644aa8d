# ZV_SANITIZE: AddressSanitizer + UndefinedBehaviorSanitizer for every target, JUCE included.
if(ZV_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
