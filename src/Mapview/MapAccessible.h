#pragma once
// What a screen reader learns of the map view. The view is a diagram named after its centre label
// ("pUC19, 2686 bp"); it has one child for each feature on the map, in map order, named after the
// feature ("EcoRI"), which tells the kind of feature, its position or its start and end, and what
// its label shows. The child of the label the keyboard works on has the focus while the view has.
//
// The view tells the functions below what happened; they pass it on as accessibility events.

#include "Map/PlacedLabels.h"

class TMapView;

namespace MapAccessible {

// Makes every map view answer with the interface described above. Runs once; later calls do
// nothing.
void Install();

// The view placed its labels anew: the features, their order or the map's name may have changed.
void LabelsReplaced(TMapView* view);
// The view has the focus, and the keyboard's label, or no label, is focused now.
void FocusChanged(TMapView* view);
// The label lies somewhere else now.
void LabelMoved(TMapView* view, Map::TLabelRef label);

} // namespace MapAccessible
