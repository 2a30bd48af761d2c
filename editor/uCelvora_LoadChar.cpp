// Placeholder body of Load Character; the real command replaces this file.
#include "uCelvora.h"

void TfrmPixmora::mnuEditLoadCharClick() {}
