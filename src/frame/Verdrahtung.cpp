#include "frame/Verdrahtung.h"

#include "frame/FormZarvento.h"

void HandlerVerbinden(FormZarvento& f) {
    (void)f;
}
