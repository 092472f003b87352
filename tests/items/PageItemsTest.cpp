// Walking an owner's page items of one class: exact class names, creation order, and a walk whose
// handler deletes or makes components.

#include "../support/MenuFixture.h"

#include "items/FreeTextLabel.h"
#include "items/ItemPicture.h"
#include "items/ItemTitle.h"
#include "items/PageItems.h"

#include <functional>
#include <memory>
#include <vector>

namespace {

// A picture item of a kind of its own: the scans pass it over.
class TFramedImg : public TItemPicture {
public:
    using TItemPicture::TItemPicture;
    std::string ClassName() const override { return "TFramedImg"; }
};

// Derived without a name of its own: to the scans it is a picture item.
class TPlainImg : public TItemPicture {
public:
    using TItemPicture::TItemPicture;
};

// The item class's name in other letters.
class TShoutingImg : public TItemPicture {
public:
    using TItemPicture::TItemPicture;
    std::string ClassName() const override { return "TITEMPICTURE"; }
};

template <typename T> T* Make(TComponent& owner, const std::string& name) {
    auto* c = new T(&owner);
    c->SetName(name);
    return c;
}

class PageItems : public TAppFixture {
protected:
    void SetUp() override {
        TAppFixture::SetUp();
        FOwner = std::make_unique<TComponent>(nullptr);
        Make<TItemPicture>(*FOwner, "Img1");
        Make<TItemTitle>(*FOwner, "Lab1");
        Make<TFramedImg>(*FOwner, "Framed");
        Make<TImage>(*FOwner, "Plain");
        Make<TItemPicture>(*FOwner, "Img2");
        Make<TFreeTextLabel>(*FOwner, "Text1");
        Make<TPlainImg>(*FOwner, "Derived");
        Make<TShoutingImg>(*FOwner, "Shouting");
        Make<TItemTitle>(*FOwner, "Lab2");
    }
    void TearDown() override {
        FOwner.reset();
        TAppFixture::TearDown();
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        names.reserve(size_t(FOwner->ComponentCount()));
        for (int i = 0; i < FOwner->ComponentCount(); ++i)
            names.push_back(FOwner->Components(i)->Name());
        return names;
    }

    std::unique_ptr<TComponent> FOwner;
};

TEST_F(PageItems, EachClassIsFoundByItsExactNameInCreationOrder) {
    std::vector<std::string> seen;
    ForEachItem<TItemPicture>(*FOwner, [&](TItemPicture& item) { seen.push_back(item.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Img1", "Img2", "Derived", "Shouting"}));
    seen.clear();
    ForEachItem<TItemTitle>(*FOwner, [&](TItemTitle& item) { seen.push_back(item.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Lab1", "Lab2"}));
    seen.clear();
    ForEachItem<TFreeTextLabel>(*FOwner, [&](TFreeTextLabel& item) { seen.push_back(item.Name()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Text1"}));
    EXPECT_EQ(AsItem<TItemPicture>(FOwner->FindComponent("Framed")), nullptr);
    EXPECT_EQ(AsItem<TItemPicture>(FOwner->FindComponent("Plain")), nullptr);
    EXPECT_EQ(AsItem<TItemTitle>(FOwner->FindComponent("Img1")), nullptr);
}

// What the handler does to the owner's list while the pictures are walked.
struct TWalkCase {
    const char* Name;
    std::function<void(TComponent& owner, TItemPicture& item)> Handler;
    std::vector<std::string> Visited;
    std::vector<std::string> Left; // the owner's components afterwards
};

class ChangingWalk : public PageItems, public ::testing::WithParamInterface<TWalkCase> {};

TEST_P(ChangingWalk, NeverTouchesADeletedItem) {
    std::vector<std::string> visited;
    ForEachItem<TItemPicture>(*FOwner, [&](TItemPicture& item) {
        visited.push_back(item.Name());
        GetParam().Handler(*FOwner, item);
    });
    EXPECT_EQ(visited, GetParam().Visited);
    EXPECT_EQ(Names(), GetParam().Left);
}

INSTANTIATE_TEST_SUITE_P(
    Items, ChangingWalk,
    ::testing::Values(TWalkCase{"NothingChanges",
                                [](TComponent&, TItemPicture&) {},
                                {"Img1", "Img2", "Derived", "Shouting"},
                                {"Img1", "Lab1", "Framed", "Plain", "Img2", "Text1", "Derived", "Shouting", "Lab2"}},
                      // The component after a deleted one takes its place and is passed over: Lab1 after Img1,
                      // Text1 after Img2, Shouting after Derived.
                      TWalkCase{"DeletingTheVisitedItemPassesOverTheNext",
                                [](TComponent&, TItemPicture& item) { delete &item; },
                                {"Img1", "Img2", "Derived"},
                                {"Lab1", "Framed", "Plain", "Text1", "Shouting", "Lab2"}},
                      TWalkCase{"DeletingALaterItemSkipsIt",
                                [](TComponent& owner, TItemPicture& item) {
                                    if (item.Name() == "Img1") delete owner.FindComponent("Img2");
                                },
                                {"Img1", "Derived", "Shouting"},
                                {"Img1", "Lab1", "Framed", "Plain", "Text1", "Derived", "Shouting", "Lab2"}},
                      TWalkCase{
                          "AnItemMadeMeanwhileIsVisited",
                          [](TComponent& owner, TItemPicture& item) {
                              if (item.Name() == "Img2") Make<TItemPicture>(owner, "Img3");
                          },
                          {"Img1", "Img2", "Derived", "Shouting", "Img3"},
                          {"Img1", "Lab1", "Framed", "Plain", "Img2", "Text1", "Derived", "Shouting", "Lab2", "Img3"}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace
