// A board match whose cells carry cell objects: the board fixture's square test board with the
// chosen cells given a cell type (and the values a cell hands its object), the cell-object
// templates and their template map written to the test content, and the factory in the board's
// hook.
#pragma once

#include <map>
#include <string>
#include <utility>

#include "src/board/CellObjects/CellObjectFactory.h"
#include "src/board/CellObjects/InteractableBase.h"
#include "src/board/CellObjects/RVInteractable.h"
#include "src/core/ResourceHandler.h"
#include "src/gamedata/Design/Levels/InteractableTemplateMap.h"
#include "tests/support/BoardWorld.h"

namespace cellobjecttest {

class CellObjectWorld : public testsupport::BoardWorld {
protected:
    ~CellObjectWorld() override {
        ResourceHandler<InteractableTemplateMap>::ResetForTests();
        RVInteractable::SetBlockersModeForTests(-1);
    }

    void SetUp() override {
        BoardWorld::SetUp();
        ResourceHandler<InteractableTemplateMap>::ResetForTests();
        CellObjectFactory::Install();
    }

    // A cell-object template on the enemy layer: the object's class, a health, a sphere the
    // blasts find and a "Health" child for the bar.
    void WriteObject(const std::string& type, const std::string& component, const std::string& fields = "{}") {
        const std::string path = "Templates/CellObjects/" + type;
        content.WriteAsset(path, "SceneTemplate",
                           R"({"Name":")" + type + R"(","Layer":6,"Components":[{"Type":")" + component +
                               R"(","Fields":)" + fields +
                               R"(},{"Type":"Health"},{"Type":"Collider","Fields":{"shape":0,"radius":0.4}}],)" +
                               R"("Children":[{"Name":"Health"}]})");
        entries[type] = path;
    }

    // The template map of the objects written so far.
    void WriteMap() {
        std::string data;
        for (const auto& [type, path] : entries)
            data += std::string(data.empty() ? "" : ",") + R"({"Type":")" + type + R"(","Template":")" + path + R"("})";
        content.WriteAsset("InteractableTemplateMap", "InteractableTemplateMap", R"({"Data":[)" + data + "]}");
        ResourceHandler<InteractableTemplateMap>::ResetForTests();
    }

    // A 5 x 5 board whose listed cells carry the given cell fields (JSON members), e.g.
    // {{2, 2}, R"("_interactableType":"Cash")"}.
    void StartWithCells(const std::map<std::pair<int, int>, std::string>& cellFields, int columns = 5, int rows = 5) {
        WriteMap();
        std::string board = BoardTemplate(columns, rows, false);
        for (const auto& [at, fields] : cellFields) {
            const std::string name = R"("Name":"Cell_)" + std::to_string(at.first) + "_" + std::to_string(at.second) + R"(")";
            const auto cell = board.find(name);
            ASSERT_NE(cell, std::string::npos);
            const auto indicators = board.find(R"("_indicators")", cell);
            ASSERT_NE(indicators, std::string::npos);
            board.insert(indicators, fields + ",");
        }
        StartMatch(board);
    }

    static InteractableBase* ObjectOn(CellBehaviour* cell) {
        return cell ? dynamic_cast<InteractableBase*>(cell->GetInteractable()) : nullptr;
    }

    std::map<std::string, std::string> entries;
};

}  // namespace cellobjecttest
