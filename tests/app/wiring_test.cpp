// The composition layer hands the finish-line entry its certificate printing: after the
// handlers are connected, an arrival reaches the output part's queue.
#include "app/Verdrahtung.h"
#include "frame/FormZarvento.h"
#include "frame/StartFixture.h"
#include "platform/grid/DataGrid.h"
#include "timing/Sofortdruck.h"

#include <gtest/gtest.h>

namespace {

class WiringTest : public starttest::StartFixture {
protected:
    void TearDown() override {
        setUrkundeSofortDruckenHook({});
        StartFixture::TearDown();
    }
};

TEST_F(WiringTest, TheFinishLineEntryPrintsThroughTheOutputPart) {
    setUrkundeSofortDruckenHook({});
    FormZarvento f;
    HandlerVerbinden(f);
    EXPECT_TRUE(UrkundeSofortDruckenVorhanden());
}

} // namespace
