#pragma once
// The add-in's provider of content windows: the order-panel types are built as panel-wrapping
// content windows, the fast-mouse type as the ladder's own window.
#include <ZarnInterface/ContentWindowProviderI.h>

class CWDlgTradeCombProvider : public Zarn::Interface::ContentWindowProviderI {
public:
    Zarn::Utility::Handle<Zarn::Interface::ContentWindowI> Create(const std::string& type,
                                                                 const Zarn::Interface::ParamMap& params) override;
    std::shared_ptr<Zarn::Interface::ParamMapList> GetTypes() override;
};
