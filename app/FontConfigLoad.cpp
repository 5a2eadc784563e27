/*
 * Keeps one static thread that runs FcInit. Joining it leaves the thread unjoinable, so a later
 * StartFontConfigLoad would start a fresh load.
 */
#include "app/FontConfigLoad.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace {
std::thread& Loader()
{
    static std::thread loader;
    return loader;
}
} // namespace

void StartFontConfigLoad()
{
    std::thread& loader = Loader();
    if (!loader.joinable())
        loader = std::thread([] { FcInit(); });
}

void WaitForFontConfig()
{
    std::thread& loader = Loader();
    if (loader.joinable())
        loader.join();
}
