// The automation hook every modal dialog and message box is offered to.
#include <ZarnPlatform/Afx.h>
#include <ZarnPlatform/Testing.h>

#include <gtest/gtest.h>

namespace T = Zarn::Platform::Testing;

namespace {

// Checks the modal hook, first by direct calls and then through AfxMessageBox. T::OfferModal
// records a modal, asks the installed answerer and returns a ticket with an optional answer;
// T::FinishModal then files the result under that ticket. An answer of std::nullopt leaves the
// decision to the modal's own loop. Records and answerer are shared state, so the tests clear the
// records, and each T::ModalAnswerer is undone when its scope ends.
TEST(ModalHook, OffersAreRecordedAnsweredOrLeftToTheLoop)
{
    T::ClearModalRecords();
    T::ModalAnswerer answer([](const T::ModalInfo& m) -> std::optional<INT_PTR> {
        // Both conditions must hold, so the box about deleting is cancelled while the dialog
        // offered later falls through to std::nullopt.
        if (m.kind == T::ModalKind::MessageBox && m.text.find("删除") != std::string::npos)
            return IDCANCEL;
        return std::nullopt;
    });
    T::ModalInfo box;
    box.kind = T::ModalKind::MessageBox;
    box.title = "确认提示";
    box.text = "确定删除所选条件单？";
    box.buttons = 0x41;
    T::ModalOffer first = T::OfferModal(box);
    ASSERT_TRUE(first.answer.has_value());
    EXPECT_EQ(*first.answer, IDCANCEL);
    T::FinishModal(first.ticket, *first.answer);

    T::ModalInfo dialog;
    dialog.kind = T::ModalKind::Dialog;
    dialog.templateId = 3307;
    T::ModalOffer second = T::OfferModal(dialog);
    EXPECT_FALSE(second.answer.has_value());
    T::FinishModal(second.ticket, IDOK); // the dialog's own loop ended it

    auto records = T::ModalRecords();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_TRUE(records[0].answeredByHook);
    EXPECT_EQ(records[0].info.title, "确认提示");
    EXPECT_EQ(records[0].info.buttons, 0x41u);
    EXPECT_EQ(records[0].result, IDCANCEL);
    EXPECT_FALSE(records[1].answeredByHook);
    EXPECT_EQ(records[1].info.templateId, 3307);
    EXPECT_EQ(records[1].result, IDOK);

    T::ClearModalRecords();
    T::FinishModal(second.ticket, IDNO); // a result after the records were cleared goes nowhere
    EXPECT_TRUE(T::ModalRecords().empty());
}

TEST(ModalHook, TheRaiiAnswererRestoresThePreviousOne)
{
    // Starting without an answerer gives the outer one nothing to restore, which the last check
    // relies on.
    T::ClearModalAnswerer();
    EXPECT_FALSE(T::HasModalAnswerer());
    {
        T::ModalAnswerer outer([](const T::ModalInfo&) -> std::optional<INT_PTR> { return 1; });
        {
            // The inner answerer hides the outer one for this block; the same offer gives 2 here
            // and 1 once the block has ended.
            T::ModalAnswerer inner([](const T::ModalInfo&) -> std::optional<INT_PTR> { return 2; });
            EXPECT_EQ(T::OfferModal({}).answer, 2);
        }
        EXPECT_EQ(T::OfferModal({}).answer, 1);
    }
    EXPECT_FALSE(T::HasModalAnswerer());
    T::ClearModalRecords();
}

TEST(ModalHook, AfxMessageBoxIsOfferedWithItsTextAndButtons)
{
    T::ClearModalRecords();
    T::ModalAnswerer answer([](const T::ModalInfo& m) -> std::optional<INT_PTR> {
        return m.kind == T::ModalKind::MessageBox ? std::optional<INT_PTR>(IDYES) : std::nullopt;
    });
    // The hook's answer becomes the return value, and the type value must reach the record
    // unchanged.
    EXPECT_EQ(AfxMessageBox("交易已锁定", 0x40024), IDYES);
    auto records = T::ModalRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().info.text, "交易已锁定");
    EXPECT_EQ(records.back().info.buttons, 0x40024u);
    T::ClearModalRecords();
}

} // namespace
