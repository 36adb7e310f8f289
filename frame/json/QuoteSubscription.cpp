#include "ZarnFrame/QuoteSubscription.h"

#include <ZarnInterface/APIMgrI.h>
#include <ZarnInterface/KernelI.h>
#include <ZarnInterface/QuoteSubscribeSvcI.h>

#include "ZarnFrame/ServiceAccess.h"

using namespace Zarn::Interface;
using Zarn::Utility::DynamicCast;
using Zarn::Utility::Handle;
using Zarn::Utility::Shared;

void RefreshQuoteSubscription()
{
    // Without a kernel (the component is gone) there is nothing to refresh; reading through
    // the empty handle would throw out of the panel's contract-change handler.
    Handle<KernelI> kernel = GetKernel();
    if (kernel == nullptr)
        return;
    Handle<Shared> object;
    kernel->QueryObject(object, kAPIMgrName);
    Handle<APIMgrI> apis = DynamicCast<APIMgrI>(object);
    if (apis == nullptr)
        return;
    Handle<ServiceInterfaceI> service;
    apis->QueryService(service, std::string(kServicePrefix) + "QuoteSubscribeSvc", 1);
    if (Handle<QuoteSubscribeSvcI> quotes = DynamicCast<QuoteSubscribeSvcI>(service))
        quotes->Refresh(Json::Value());
}
