/*
 * Loads earlier cascade stages from files and checks training windows against them in order,
 * stopping at the first stage that scores a window below zero. Load is all or nothing: any failing
 * file clears the chain.
 */
#include "stagechain.h"

#include <filesystem>
#include <fstream>
#include <ios>
#include <iterator>

namespace Kesto::tools {

namespace {

// The bytes of a regular file; false for anything else (a folder fails on its first read).
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    std::ifstream in(path, std::ios::binary);
    try {
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::ios_base::failure&) {
        return false;
    }
    // is_open catches a file that could not be opened after the regular-file check, and bad
    // catches a read error.
    return in.is_open() && !in.bad();
}

}  // namespace

bool CStageChain::Load(const std::vector<std::string>& paths, int width, int height, std::string& failed)
{
    stages_.clear();
    for (const std::string& path : paths) {
        std::vector<uint8_t> bytes;
        razovu::CRcfFilter stage;
        // The three checks stop at the first failure. The failing path is then reported, and the
        // chain is left empty rather than partly loaded.
        if (!ReadRegularFile(path, bytes) || !stage.LoadFromBlob(bytes) || !stage.SetWindowSize(width, width, width * height)) {
            failed = path;
            stages_.clear();
            return false;
        }
        stages_.push_back(std::move(stage));
    }
    return true;
}

bool CStageChain::Passes(const CIntegralSample& sample) const
{
    for (const razovu::CRcfFilter& stage : stages_) {
        if (stage.GetWeight(sample.Cells()) < 0.0f)
            return false;
    }
    return true;
}

}  // namespace Kesto::tools
