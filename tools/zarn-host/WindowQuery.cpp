/*
 * Resolves the window addresses of a script to handles, and turns the state of windows, list views
 * and modals into text and JSON. FindTarget picks a top-level window first and then searches its
 * descendants for a control or child; both steps go through Pick, which filters with Matches and
 * recurses along a "child" chain. A failed search returns null and puts the address in the error.
 * Nothing is kept between calls, so a handle is as current as the enumeration that found it.
 */
#include "WindowQuery.h"

#include <cstdio>

#include <ZarnHost/Transcript.h>
#include <ZarnPlatform/Dialog.h>
#include <ZarnPlatform/Windows.h>

namespace Zarn::Host {

namespace Testing = Zarn::Platform::Testing;

namespace {

// TRUE keeps the enumeration going to its end. The parameter is the caller's vector, which
// outlives the call because enumeration is synchronous.
BOOL Collect(HWND hwnd, LPARAM param)
{
    reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
    return TRUE;
}

// Addresses have been checked against the script's description: the members have their types.
bool Matches(HWND hwnd, const Json::Value& address)
{
    // Only members that are present are compared, so an empty address matches every window.
    if (address.isMember("class") && WindowClass(hwnd) != address["class"].asString())
        return false;
    if (address.isMember("title") && WindowTitle(hwnd) != address["title"].asString())
        return false;
    if (address.isMember("template") && Zarn::Platform::DialogTemplateId(hwnd) != address["template"].asInt())
        return false;
    if (address.isMember("control") && GetDlgCtrlID(hwnd) != address["control"].asInt())
        return false;
    return true;
}

// The index-th window among `candidates` that matches, then, when the address names a
// "child", that child among the match's descendants (nested as deep as the address goes).
HWND Pick(const std::vector<HWND>& candidates, const Json::Value& address, std::string& error)
{
    std::vector<HWND> matches;
    for (HWND hwnd : candidates)
        if (Matches(hwnd, address))
            matches.push_back(hwnd);
    const Json::UInt64 index = address.isMember("index") ? address["index"].asUInt64() : 0;
    // The index counts matches, not candidates: with five candidates of which two match, index 1
    // gives the second match and index 2 fails.
    if (index >= matches.size()) {
        error = "no window matches " + Transcript::ToLine(address);
        return nullptr;
    }
    HWND found = matches[static_cast<std::size_t>(index)];
    if (!address.isMember("child"))
        return found;
    std::vector<HWND> descendants;
    // This enumerates descendants at every depth, not just direct children, so a "child" may skip
    // levels in between.
    EnumChildWindows(found, Collect, reinterpret_cast<LPARAM>(&descendants));
    return Pick(descendants, address["child"], error);
}

} // namespace

std::string WindowClass(HWND hwnd)
{
    // A class name longer than 255 characters is cut to fit.
    char name[256] = {};
    GetClassName(hwnd, name, sizeof name);
    return name;
}

std::string WindowTitle(HWND hwnd)
{
    // The extra character is room for the terminator that GetWindowText writes; the second resize
    // drops it. A title of 2 characters gets a buffer of 3 and ends with size 2.
    std::string text(static_cast<std::size_t>(GetWindowTextLength(hwnd)) + 1, '\0');
    text.resize(static_cast<std::size_t>(GetWindowText(hwnd, text.data(), static_cast<int>(text.size()))));
    return text;
}

HWND FindTarget(const Json::Value& address, std::string& error)
{
    std::vector<HWND> tops;
    EnumWindows(Collect, reinterpret_cast<LPARAM>(&tops));
    // A top-level window is found by class and title; its controls by id among its descendants.
    Json::Value top = address;
    // Both are taken out so that they do not take part in matching the top-level window. "index"
    // stays and therefore counts top-level windows, not controls.
    top.removeMember("control");
    top.removeMember("child");
    HWND window = Pick(tops, top, error);
    if (window == nullptr || (!address.isMember("control") && !address.isMember("child")))
        return window;
    // When both are given, "control" is set on the first "child" level, replacing an id there. An
    // address with "index" 1 and "control" 1001 means the second matching window, then its first
    // descendant with id 1001.
    Json::Value inner = address.isMember("child") ? address["child"] : Json::Value(Json::objectValue);
    if (address.isMember("control"))
        inner["control"] = address["control"];
    std::vector<HWND> descendants;
    EnumChildWindows(window, Collect, reinterpret_cast<LPARAM>(&descendants));
    return Pick(descendants, inner, error);
}


// A list view's rows as texts, one array a row, and its selected row (-1 for none).
void ReadListView(HWND list, Json::Value& event)
{
    // Columns are counted by asking for them until one is refused: with three, indices 0 to 2
    // succeed and 3 fails, which leaves the count at 3.
    const int columns = [&] {
        int count = 0;
        LVCOLUMN column;
        column.mask = LVCF_WIDTH;
        while (SendMessage(list, LVM_GETCOLUMN, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(&column)) != 0)
            ++count;
        return count;
    }();
    Json::Value rows(Json::arrayValue);
    const int count = static_cast<int>(SendMessage(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < count; ++row) {
        Json::Value texts(Json::arrayValue);
        for (int column = 0; column < columns; ++column) {
            // Zeroed for each cell, so a cell that yields nothing becomes an empty text instead of
            // repeating the one before it.
            char text[256] = {};
            LVITEM item;
            item.iSubItem = column;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessage(list, LVM_GETITEMTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
            texts.append(text);
        }
        rows.append(std::move(texts));
    }
    event["rows"] = std::move(rows);
    // Searching from -1 includes row 0. If several rows are selected, the first is reported.
    event["selected"] = static_cast<Json::Int64>(SendMessage(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}


std::string Colour(COLORREF c)
{
    // Room for the hash sign, six digits and the terminator; red 255, green 128 and blue 0 give
    // #FF8000.
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Worded to open a sentence such as "a menu appeared with no answer queued".
std::string Describe(const Testing::ModalInfo& info)
{
    switch (info.kind) {
    case Testing::ModalKind::MessageBox:
        return "the message box \"" + info.title + "\" (\"" + info.text + "\")";
    case Testing::ModalKind::Menu:
        return "a menu";
    default:
        return (info.title.empty() ? std::string("the dialog") : "the dialog \"" + info.title + "\"") + " of template " +
               std::to_string(info.templateId);
    }
}

// The caller adds "kind". "parts" comes into being with the first append, so a modal without parts
// has no such member.
Json::Value ModalJson(const Testing::ModalInfo& info)
{
    Json::Value event;
    event["modal"] = info.kind == Testing::ModalKind::MessageBox ? "MessageBox"
                     : info.kind == Testing::ModalKind::Menu     ? "Menu"
                                                                 : "Dialog";
    event["template"] = info.templateId;
    event["title"] = info.title;
    event["text"] = info.text;
    event["buttons"] = info.buttons;
    for (const Zarn::Platform::MessageBoxPart& part : info.parts) {
        Json::Value p;
        p["text"] = part.text;
        // Left out where the part takes the box's own.
        if (part.colour != CLR_INVALID)
            p["colour"] = Colour(part.colour);
        if (part.height != 0)
            p["height"] = static_cast<Json::Int>(part.height);
        if (part.weight != 0)
            p["weight"] = static_cast<Json::Int>(part.weight);
        if (!part.face.empty())
            p["face"] = part.face;
        event["parts"].append(p);
    }
    return event;
}


} // namespace Zarn::Host
