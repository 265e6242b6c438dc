/*
 * Gives save tests a throwaway data folder, a chosen device id and a fixed clock, plus helpers
 * that look at and plant key files behind the save code's back. A key's file name and the
 * scrambling of its bytes both depend on the device id in force, so the helpers look it up at the
 * moment of the call. Those that touch the disk flush the background writer first, so a queued
 * write can neither be missed nor land on planted bytes later.
 */
#pragma once

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/DateTime.h"
#include "data/SaveUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/AtomicFileWriter.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DeviceId.h"

namespace SaveTest {

// A fresh data folder with a known device id and a fixed local clock; Open in SetUp, Close in TearDown.
class SaveFolder {
protected:
    void OpenSaveFolder() {
        // mkdtemp fills in the X's in place, so this has to be a writable array rather than a
        // pointer to a literal.
        char pattern[] = "/tmp/orchard-save-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        UseDeviceId("ab");
        SetToday(2024, 3, 14);
        Ombrix::Engine::DataFolder::SetPath(folder);
    }

    void CloseSaveFolder() {
        // Writes still queued belong to this folder.
        Ombrix::Engine::AtomicFileWriter::Hold(false);
        Ombrix::Engine::AtomicFileWriter::Flush();
        // The returned failures are dropped on purpose, so the next test starts with none.
        Ombrix::Engine::AtomicFileWriter::TakeFailures();
        Ombrix::Engine::AtomicFile::ClearInjectedFailure();
        Ombrix::Engine::DataFolder::Reset();
        unsetenv(Ombrix::Engine::DeviceId::kVariable);
        Ombrix::Engine::DeviceId::Reset();
        // With an error code remove_all reports trouble without throwing out of the teardown.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

    // The local clock reads 09:30 of that day.
    void SetToday(int year, int month, int day) {
        // The clock source outlives this call, so the ticks are captured by value.
        int64_t ticks = Ombrix::Helper::DateTime::FromParts(year, month, day, 9, 30, 0).Ticks();
        Ombrix::Helper::DateTime::SetNowSource([ticks] { return ticks; });
    }

    void UseDeviceId(const std::string& id) {
        setenv(Ombrix::Engine::DeviceId::kVariable, id.c_str(), 1);
        Ombrix::Engine::DeviceId::Reset();
    }

    std::string PathOf(Ombrix::SaveData::eData key) const {
        return folder + "/" + Ombrix::SaveData::SaveFiles::FileName(key, Ombrix::Engine::DeviceId::Get());
    }

    // What the disk holds once the queued writes are done.
    std::string RawFile(Ombrix::SaveData::eData key) const {
        Ombrix::Engine::AtomicFileWriter::Flush();
        // A missing file gives an empty string, the same as an empty file.
        std::ifstream in(PathOf(key), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The unscrambled text of a key's file.
    std::string FileText(Ombrix::SaveData::eData key) const {
        std::string bytes = RawFile(key);
        // Scrambling is an XOR with the id, so applying it again undoes it: 43^61=22 and 22^61=43.
        Ombrix::SaveData::SaveFiles::Scramble(bytes, Ombrix::Engine::DeviceId::Get());
        return bytes;
    }

    void WriteRaw(Ombrix::SaveData::eData key, const std::string& bytes) const {
        Ombrix::Engine::AtomicFileWriter::Flush();
        // The temporary stream closes at the end of the statement, so the bytes can be read once
        // this returns.
        std::ofstream(PathOf(key), std::ios::binary | std::ios::trunc) << bytes;
    }

    // Scrambles `text` and writes it as the key's file.
    void WriteText(Ombrix::SaveData::eData key, std::string text) const {
        Ombrix::SaveData::SaveFiles::Scramble(text, Ombrix::Engine::DeviceId::Get());
        WriteRaw(key, text);
    }

    std::vector<std::string> FilesInFolder() const {
        Ombrix::Engine::AtomicFileWriter::Flush();
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // Directory order is unspecified; sorting lets tests compare the whole list.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string folder;
};

// A save folder and the log captured (and kept off the test output).
class SaveFolderFixture : public ::testing::Test, protected SaveFolder {
protected:
    void SetUp() override {
        OpenSaveFolder();
        printing = Ombrix::Engine::Log::IsEnabled();
        Ombrix::Engine::Log::SetEnabled(false);
        // The sink captures this fixture, so TearDown must remove it before the fixture is
        // destroyed.
        sinkId =
            Ombrix::Engine::Log::AddSink([this](Ombrix::Engine::LogLevel level, const std::string& text) {
                logs.push_back({level, text});
            });
    }

    void TearDown() override {
        Ombrix::Engine::Log::RemoveSink(sinkId);
        Ombrix::Engine::Log::SetEnabled(printing);
        CloseSaveFolder();
    }

    int CountLogged(Ombrix::Engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& l : logs)
            if (l.level == level && l.text.find(text) != std::string::npos) ++n;
        return n;
    }

    struct Line {
        Ombrix::Engine::LogLevel level;
        std::string text;
    };
    std::vector<Line> logs;
    int sinkId = 0;
    bool printing = true;
};

}  // namespace SaveTest
