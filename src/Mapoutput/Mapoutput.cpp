#include "Mapoutput/Mapoutput.h"

#include "Drawform/Drawform.h"

// Composing with labels, printing and the clipboard come with the output work; for now the
// capture is the map bitmap alone.
namespace Mapoutput {

QImage CaptureMap() { return PlasmidForm->Image1->Bitmap().copy(); }

void Copy1Click() {}

void PrintMap() {}

} // namespace Mapoutput
