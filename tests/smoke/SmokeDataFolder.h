#pragma once
// A smoke run's own per-user data folder: empty at the start, pointed at by XDG_DATA_HOME so the
// game keeps its profile file there, and gone at the end.

#include "platform/core/Files.h"
#include "platform/core/json/Json.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unistd.h>

namespace smoke {

struct DataFolder {
    std::filesystem::path root;

    explicit DataFolder(const std::string& run)
        : root(std::filesystem::temp_directory_path() / ("tessaria-" + run + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(root);
        ::setenv("XDG_DATA_HOME", root.c_str(), 1);
    }
    ~DataFolder() { std::filesystem::remove_all(root); }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;

    std::filesystem::path profileFile() const { return root / "tessaria" / "1.0" / "tessaria_users.json"; }
    std::string profileText() const {
        return std::filesystem::exists(profileFile()) ? platform::FileHandle(profileFile()).readText() : std::string();
    }
    // The stored profile of that name (the file leaves out the values a new profile has).
    platform::json::Value profile(std::string_view name) const {
        const platform::json::Value all = platform::json::parse(profileText(), profileFile().string());
        for (const platform::json::Value& p : all.asArray()) {
            const platform::json::Value* n = p.find("name");
            if (n && n->asString() == name) return p;
        }
        ADD_FAILURE() << "no stored profile " << name;
        return {};
    }
    // A whole number or a text the profile of that name stores under `key`; none when the
    // profile or the value is not there (the failure then names both), so that a check of it says
    // what it expected and what the file holds rather than stopping at an exception.
    std::optional<int> storedInt(std::string_view name, std::string_view key) const {
        const platform::json::Value* value = stored(name, key);
        return value && value->isInteger() ? std::optional<int>(value->asInt()) : std::nullopt;
    }
    std::optional<std::string> storedString(std::string_view name, std::string_view key) const {
        const platform::json::Value* value = stored(name, key);
        return value && value->isString() ? std::optional<std::string>(value->asString()) : std::nullopt;
    }

private:
    const platform::json::Value* stored(std::string_view name, std::string_view key) const {
        last_ = profile(name);
        const platform::json::Value* value = last_.isObject() ? last_.find(key) : nullptr;
        if (value == nullptr) ADD_FAILURE() << "the profile " << name << " stores no " << key << ": " << profileText();
        return value;
    }
    mutable platform::json::Value last_;
};

} // namespace smoke
