// One problem the level's link check found: where it is (the content file,
// the object path in it and the component field) and what is wrong. Errors
// stop the start; warnings are logged.
#pragma once

#include <string>

namespace Brackwell::Dockmere::Level {

struct LevelLinkIssue {
    bool IsError = true;
    // "scenes/Gameplay.json", "data/ConfigsData.json", ...
    std::string File;
    // "Level/Printer" in a scene, "Configs[3]" in a data file.
    std::string Object;
    // "ProductsStackInitializer.ProductsStack"
    std::string Field;
    std::string Message;

    // "scenes/Gameplay.json: Level/Printer: ProductSender.Trigger: is not set"
    std::string ToString() const { return File + ": " + Object + ": " + Field + ": " + Message; }
};

} // namespace Brackwell::Dockmere::Level
