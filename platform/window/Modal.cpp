// The automation hook of modal dialogs and message boxes.
#include <ZarnPlatform/Testing.h>

#include <mutex>

namespace Zarn::Platform::Testing {
namespace {

std::mutex g_mutex;
Answerer g_answerer;
// Runs parallel to g_tickets: both grow and are cleared together under g_mutex, so index i means
// the same modal in each.
std::vector<ModalRecord> g_records;
std::vector<std::size_t> g_tickets; // the ticket of each record, so clearing never misfiles a result
std::size_t g_nextTicket = 1;

} // namespace

void SetModalAnswerer(Answerer answerer)
{
    std::lock_guard lock(g_mutex);
    g_answerer = std::move(answerer);
}

void ClearModalAnswerer()
{
    SetModalAnswerer(nullptr);
}

bool HasModalAnswerer()
{
    std::lock_guard lock(g_mutex);
    return static_cast<bool>(g_answerer);
}

std::vector<ModalRecord> ModalRecords()
{
    std::lock_guard lock(g_mutex);
    return g_records;
}

// g_nextTicket is left alone, so a dialog still open across the clearing holds a ticket that
// matches no later record.
void ClearModalRecords()
{
    std::lock_guard lock(g_mutex);
    g_records.clear();
    g_tickets.clear();
}

// Installs an answerer for the lifetime of the object and keeps the previous one. Nested objects
// must end in reverse order, or an outdated answerer is put back.
ModalAnswerer::ModalAnswerer(Answerer answerer)
{
    std::lock_guard lock(g_mutex);
    m_previous = std::move(g_answerer);
    g_answerer = std::move(answerer);
}

ModalAnswerer::~ModalAnswerer()
{
    std::lock_guard lock(g_mutex);
    g_answerer = std::move(m_previous);
}

// Records the modal and asks the answerer, if there is one. The caller passes the ticket on to
// FinishModal once the result is known.
ModalOffer OfferModal(const ModalInfo& info)
{
    Answerer answerer;
    ModalOffer offer;
    {
        std::lock_guard lock(g_mutex);
        answerer = g_answerer;
        offer.ticket = g_nextTicket++;
        g_records.push_back(ModalRecord{info, false, std::nullopt});
        g_tickets.push_back(offer.ticket);
    }
    // Called without the lock: an answerer may itself inspect the records or inject input.
    if (answerer)
        offer.answer = answerer(info);
    if (offer.answer) {
        std::lock_guard lock(g_mutex);
        // The record is searched for again by ticket, since the answerer may have cleared the list
        // or opened further modals meanwhile.
        for (std::size_t i = 0; i < g_tickets.size(); ++i) {
            if (g_tickets[i] == offer.ticket)
                g_records[i].answeredByHook = true;
        }
    }
    return offer;
}

// Does nothing if the record has been cleared since.
void FinishModal(std::size_t ticket, INT_PTR result)
{
    std::lock_guard lock(g_mutex);
    for (std::size_t i = 0; i < g_tickets.size(); ++i) {
        if (g_tickets[i] == ticket)
            g_records[i].result = result;
    }
}

} // namespace Zarn::Platform::Testing
