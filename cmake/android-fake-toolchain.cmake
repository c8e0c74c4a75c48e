# Stands in for the NDK's build/cmake/android.toolchain.cmake in scripts/android-configure-check.sh: the
# project is configured as the android-arm64 preset configures it, with ANDROID set, but with the host's
# compilers and the host's libraries in place of the NDK's clang and the libraries built for Android.
# CMake's own Android platform ("Android" as the system name) wants a real NDK, so the system is Linux.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${CMAKE_HOST_SYSTEM_PROCESSOR})  # the host libraries stand in
set(ANDROID TRUE)
set(ANDROID_NDK_REVISION "fake")
# Nothing is linked at configure time: the host compilers only have to pass CMake's checks.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
# The preset's prefix is empty here: find the host's packages as the NDK build finds those in its prefix.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
# Debian keeps its packages' CMake files under lib/<multiarch>; a cross configuration does not guess it.
set(CMAKE_LIBRARY_ARCHITECTURE ${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu)
