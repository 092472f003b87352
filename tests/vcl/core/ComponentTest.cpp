// Components: owners and what they own, names, and class names.

#include "../../support/AppFixture.h"

#include "vcl/controls/Label.h"
#include "vcl/core/Component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Notes its own deletion, so that the order in which an owner deletes what it owns shows.
class TProbe : public TComponent {
public:
    // The name is set after the base constructor has registered the owner. The list is held by
    // reference, so it must outlive the probe.
    TProbe(TComponent* owner, const std::string& name, std::vector<std::string>& deaths)
        : TComponent(owner), FDeaths(deaths) {
        SetName(name);
    }
    // The base part is still alive while this body runs, so Name() can still be read.
    ~TProbe() override { FDeaths.push_back(Name()); }

private:
    std::vector<std::string>& FDeaths;
};

TEST(ComponentTest, OwnedComponentsStayInCreationOrderAndAreDeletedNewestFirst) {
    std::vector<std::string> deaths;
    auto owner = std::make_unique<TComponent>(nullptr);
    auto* a = new TProbe(owner.get(), "A", deaths);
    auto* b = new TProbe(owner.get(), "B", deaths);
    auto* c = new TProbe(owner.get(), "C", deaths);
    auto* d = new TProbe(owner.get(), "D", deaths);
    // The analyzer does not see the owner take them, and calls them leaked when this returns.
    ASSERT_EQ(owner->ComponentCount(), 4); // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks)
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(3), d);
    EXPECT_EQ(c->Owner(), owner.get());

    delete b;
    ASSERT_EQ(owner->ComponentCount(), 3);
    EXPECT_EQ(owner->Components(0), a);
    EXPECT_EQ(owner->Components(1), c);
    EXPECT_EQ(owner->Components(2), d);

    const TWeak<TComponent> weakA(a);
    owner.reset();
    EXPECT_EQ(deaths, (std::vector<std::string>{"B", "D", "C", "A"}));
    EXPECT_FALSE(weakA);
}

TEST(ComponentTest, FindComponentIgnoresLetterCase) {
    TComponent owner(nullptr);
    auto* image = new TComponent(&owner);
    image->SetName("Picture1");
    // Its name is empty, so the lookup of "" below shows that an empty name finds nothing rather
    // than this component.
    new TComponent(&owner); // unnamed

    for (const char* name : {"Picture1", "picture1", "PICTURE1", "pIcTuRe1"})
        EXPECT_EQ(owner.FindComponent(name), image) << name;
    for (const char* name : {"Picture", "Picture12", ""})
        EXPECT_EQ(owner.FindComponent(name), nullptr) << name;
}

TEST_F(TAppFixture, ClassNameIsIgnoresLetterCaseButNotTheClass) {
    TLabel label(nullptr);
    for (const char* name : {"TLabel", "tlabel", "TLABEL"})
        EXPECT_TRUE(label.ClassNameIs(name)) << name;
    // The whole name must match, so one letter less or more fails, and so do the names of the
    // broader control classes.
    for (const char* name : {"TLabe", "TLabel1", "TControl", "TGraphicControl"})
        EXPECT_FALSE(label.ClassNameIs(name)) << name;
}

TEST(ComponentTest, ATakenNameIsRefusedUntilItsHolderIsGone) {
    TComponent owner(nullptr);
    TComponent elsewhere(nullptr);
    auto* logo = new TComponent(&owner);
    auto* other = new TComponent(&owner);
    logo->SetName("Logo");
    other->SetName("Other");

    EXPECT_THROW(other->SetName("LOGO"), Exception);
    EXPECT_EQ(other->Name(), "Other");
    // A component may change the letter case of its own name.
    EXPECT_NO_THROW(logo->SetName("LOGO"));
    EXPECT_EQ(logo->Name(), "LOGO");
    EXPECT_EQ(owner.FindComponent("logo"), logo);
    // Names are unique per owner only.
    TComponent stranger(&elsewhere);
    EXPECT_NO_THROW(stranger.SetName("Logo"));

    delete logo;
    EXPECT_NO_THROW(other->SetName("Logo"));
    EXPECT_EQ(owner.FindComponent("logo"), other);
    // The old name is free once its holder has another.
    EXPECT_EQ(owner.FindComponent("Other"), nullptr);
    EXPECT_NO_THROW(logo = new TComponent(&owner); logo->SetName("Other"));
}

} // namespace
