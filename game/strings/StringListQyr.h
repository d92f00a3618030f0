#pragma once
// The game's string list: lines of text in file order (story scripts among them).

#include "framework/app/assets/custom/StringList.h"

#include <string>
#include <vector>

namespace tessaria6 {

class StringListQyr : public zoltra::app::assets::custom::StringList {
public:
    void add(std::string line) override { list.push_back(std::move(line)); }
    std::string asLine() const override;
    void dump() const override;
    const std::string& get(int index) const override;
    int size() const override { return static_cast<int>(list.size()); }

    const std::vector<std::string>& lines() const { return list; }

private:
    std::vector<std::string> list;
};

} // namespace tessaria6
