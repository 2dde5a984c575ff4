// The composition layer hands the timing part what the output part does for it: the
// certificate of an arrival and the age-class places after a time import.
#include "app/Verdrahtung.h"
#include "frame/FormZarvento.h"
#include "frame/StartFixture.h"
#include "platform/grid/DataGrid.h"
#include "timing/Sofortdruck.h"
#include "timing/Zeitimport.h"

#include <gtest/gtest.h>

namespace {

class WiringTest : public starttest::StartFixture {
protected:
    void TearDown() override {
        setUrkundeSofortDruckenHook({});
        setPlatzAKBerechnenHook({});
        StartFixture::TearDown();
    }
};

TEST_F(WiringTest, TheFinishLineEntryPrintsThroughTheOutputPart) {
    setUrkundeSofortDruckenHook({});
    FormZarvento f;
    HandlerVerbinden(f);
    EXPECT_TRUE(UrkundeSofortDruckenVorhanden());
}

TEST_F(WiringTest, ATimeImportPlacesByAgeClassThroughTheOutputPart) {
    setPlatzAKBerechnenHook({});
    FormZarvento f;
    HandlerVerbinden(f);
    EXPECT_TRUE(bool(setPlatzAKBerechnenHook({})));
}

} // namespace
