#include "globalconfiguration.h"

#include <memory>

#include "settora.h"

namespace {

// A function-local object, so that a store still held at exit goes before the logger it writes to.
std::unique_ptr<CSettora>& GlobalStore()
{
    static std::unique_ptr<CSettora> store;
    return store;
}

}  // namespace

CSettora* GetGlobalConfiguration(const char* fileName, bool isFullPath)
{
    std::unique_ptr<CSettora>& store = GlobalStore();
    if (!store && fileName)
        store = std::make_unique<CSettora>(fileName, isFullPath);
    return store.get();
}

void ReleaseGlobalConfiguration()
{
    GlobalStore().reset();
}
