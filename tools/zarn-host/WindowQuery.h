#pragma once
// How the window driver finds the windows a script addresses and reads what it reports of them:
// an address {"class", "title", "template", "index", "control", "child"} (checked against the
// script's description before it comes here), a list view's rows, a modal's description.
#include <string>

#include <json/value.h>

#include <ZarnPlatform/Testing.h>

namespace Zarn::Host {

std::string WindowClass(HWND hwnd);
std::string WindowTitle(HWND hwnd);
// The window the address names, or null with `error` saying which part matched nothing.
HWND FindTarget(const Json::Value& address, std::string& error);
// A list view's rows as texts, one array a row, and its selected row (-1 for none), into `event`.
void ReadListView(HWND list, Json::Value& event);
// "#RRGGBB".
std::string Colour(COLORREF c);
// "the dialog "..." of template N", "the message box "..." ("...")", "a menu".
std::string Describe(const Zarn::Platform::Testing::ModalInfo& info);
// A modal's kind, template, title, text, buttons and parts, as the transcript writes them.
Json::Value ModalJson(const Zarn::Platform::Testing::ModalInfo& info);

} // namespace Zarn::Host
