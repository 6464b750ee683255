// A tool bar built from the texts' "_BasicCell" and "_Body" entries: buttons
// in body order with their images and hints, 8-pixel separators, "/" rows;
// every button asks the dispatcher for its state (check, enabled, image) and
// sends it its click.
#pragma once

#include "sheet/BodyReader.h"
#include "ui/cuiMenu.h"

#include <QObject>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QToolBar;
class QVBoxLayout;
class QWidget;
class MarkupParser;
class cmcGTex;
struct cmcEvent;

class cuiToolBar : public QObject {
    Q_OBJECT
public:
    // Empty: the click goes to the dispatcher as command 13.
    using ClickHandler = std::function<void(const cmcCellObj& cell)>;

    // The tool bar's rows live in Widget(), a child of owner. It answers
    // event 21 (refresh the tool bar) of the dispatcher's event manager.
    cuiToolBar(QWidget* owner, cmcGTex& store, MarkupParser& parser, std::string key,
               MenuDispatcher dispatcher);
    ~cuiToolBar() override;
    cuiToolBar(const cuiToolBar&) = delete;
    cuiToolBar& operator=(const cuiToolBar&) = delete;

    // Removes the buttons and creates them again from the definition.
    void Build(ClickHandler click);
    // Asks the dispatcher for the state of every button.
    void Update();

    QWidget* Widget() const { return widget_; }
    // The buttons in body order (separators not included).
    const std::vector<QAction*>& Buttons() const { return buttons_; }
    // The tool bars of the rows, top first.
    const std::vector<QToolBar*>& Rows() const { return rows_; }

private:
    QToolBar* AddRow();
    void Click(std::size_t button);
    void OnEvent(const cmcEvent& ev);

    cmcGTex& store_;
    MarkupParser& parser_;
    std::string key_;
    MenuDispatcher dispatcher_;
    ClickHandler click_;
    QWidget* widget_;
    QVBoxLayout* layout_;
    BodyDefinition definition_;
    std::vector<QToolBar*> rows_;
    std::vector<QAction*> buttons_;
    // The body item of each button, parallel to buttons_.
    std::vector<BodyItem*> cells_;
};
