// The image loader: any bytes as a PNG file.
#include <cstdlib>

#include "FuzzInput.h"
#include "engine/render/Image.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    FuzzInput::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto image = Ombrix::Engine::Image::DecodePng(FuzzInput::Text(data, size), "fuzz.png");
    if (!image) return 0;
    // Four bytes a pixel, so 3 by 2 needs 24; widening before multiplying keeps the product out of
    // int.
    if (image->empty() || image->bytes().size() != size_t(image->width()) * size_t(image->height()) * 4)
        std::abort();
    // Reads the far corner, the last pixel the size check vouches for.
    image->GetPixel(image->width() - 1, image->height() - 1);
    return 0;
}
