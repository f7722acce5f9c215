# The fuzz targets, one per parser of outside input; the fuzz build and the corpus replay both
# read this list. Each target's seeds and mended-fault inputs live in corpus/<name>/.
set(ALLODRA_FUZZ_TARGETS config alerts layerdesc answer tiles content payload stores wsdl soapanswer news place media card shortener stored urls social push)
# A target that reads a screen's own helpers links that library too.
set(ALLODRA_FUZZ_LIBS_card allodra_views)
set(ALLODRA_FUZZ_LIBS_social allodra_platform_fakes)
set(ALLODRA_FUZZ_LIBS_push allodra_platform)
set(ALLODRA_FUZZ_DIR ${CMAKE_SOURCE_DIR}/fuzz)

add_library(allodra_fuzz_support STATIC ${ALLODRA_FUZZ_DIR}/Harness.cpp ${ALLODRA_FUZZ_DIR}/Shipped.cpp)
target_include_directories(allodra_fuzz_support PUBLIC ${ALLODRA_FUZZ_DIR})
target_compile_definitions(allodra_fuzz_support PUBLIC ALLODRA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(allodra_fuzz_support PUBLIC allodra_domain PkgConfig::SODIUM)
