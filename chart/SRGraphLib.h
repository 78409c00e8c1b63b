// SRGraphLib.h - the chart library: what a chart shows and the shapes it draws with.
//
// Design note
// Offers:
//   - SRGraphException and RaiseChartException: the one exception of the library, a code whose
//     message comes from the string table (SRGraphRes.h, texts in SRGraphStrings.rci, which a
//     program linking the library includes in its resources).
//   - The data model: CScale (value range), SRGraphStyle (drawing style), SRGraphAnnotation and
//     SRGraphAnnotationList (texts under keys), SRGraphData (one value), SRGraphDummyData (the
//     null stand-in), SRGraphDynamicData (a buffer of values with cursors), SRGraphDataList
//     (a group).
//   - SRGDataManager and SRGDynamicDataManager: all values of one chart.
//   - SRGraphRect: a component rectangle in pixels, millimetres, inches or percent.
//   - SRGCoordinate and SRGCompiledPolygon: outline shapes compiled into device points.
//   - SRGraph and SRDynamicGraph (SRGraph.h): the chart object that owns data, components
//     and the drawing resources they share, draws, prints in bands and archives itself.
//   - SRGraphComponent and SRGraphFeedback (SRGraphComponent.h): the base of everything a
//     chart draws, with its drawing primitives, and the hit areas drawing leaves behind.
//   - Text components: SRGraphTitle, SRGraphTitleResizeable and SRGraphBackground
//     (SRGraphTitle.h); SRGraphLabel (SRGraphLabel.h); SRGraphLabelBlock, SRGDecimalScale
//     and SRGLogScale (SRGraphLabelBlock.h); SRGIndexScale, SRGGroupScale and SRGDateScale
//     (SRGIndexScale.h); value labels of the component base (SRGraphValueLabel.cpp).
//   - The data area: SRGDisplayBase (ranges and dispatch, SRGDisplayBase.h) and
//     SRGraphDisplay (data ranges, pie, radar and polar charts, SRGraphDisplay.h).
//   - Axes around the data area: SRGGridLines and SRGTickMarks (SRGGridLines.h),
//     SRGCompoundComponent (SRGCompoundComponent.h), SRGAxisManager and SRGDataWatcher
//     (SRGAxisManager.h), SRGCompoundDisplay (SRGCompoundDisplay.h).
//   - The chart view and its helpers: SRGraphView (SRGraphView.h), PageSetup and PageSetup2
//     (SRGPageSetup.h), SRGraphTip (SRGraphTip.h), SRGraphPosition, SRGZoom and CObStack
//     (SRGraphPosition.h), SRGTreeCtrl (SRGTreeCtrl.h).
//   - The wizard's and property pages' support: the text tables of graph types, families,
//     styles and layouts (SRGGraphTables.h, resources in SRGGraphTables.rci), control groups
//     from dialog templates (CGenDialog.h), item-data combo and order lists and the tooltip
//     control (SRGWizardControls.h), the data style codes of the pages (SRGPropertyCodes.h).
//     These headers are included by their users, not by this one.
//   The library registers the kinds it builds (background, title, label, label block, data
//   display, compound display) with SRGraphRegisterComponent when a chart is made; other kinds register their
//   own factories. Resolution questions go through SRGraphDeviceCaps.
// Invariants (tests name them CH-n; each class header lists its own as well):
//   1. Every data class is a serialisable framework object (schema 1, versionable) whose
//      archive form is the one its Serialize documents; a round trip keeps every archived
//      field.
//   2. Loading trusts no stored count or length: each is checked against the bytes the archive
//      still holds before anything is allocated for it, owned objects are new objects of the
//      expected class, and a short or hostile archive ends in the framework's archive
//      exception (the object being loaded may then be partly filled, never inconsistent).
//   3. Errors of use are chart exceptions with the codes of SRGraphException; reading data
//      never raises for a missing group or item (the dummy item answers).
//   4. Everything runs on the user-interface thread; even reading moves cursors.
//   5. Drawing never leaves a GDI object selected that the drawing code made, and a chart
//      draws only while no other chart draws (see SRGraph.h).
// States: a dynamic buffer is unallocated until Allocate (see SRGraphDynamicData.h); a chart
// is idle or drawing (see SRGraph.h).
// Folders (every one is on the include path, so headers are included by file name): model/
// (chart object, data, templates), components/ (component base, drawing primitives, titles,
// legend, text panel), scales/ (labels, label blocks, axis scales), display/ (data area,
// graph-type routines, axes with grid lines, tick marks and watchers), views/ (chart views,
// printing, read-out, mouse), dialogs/ (edit dialog, property sheet, wizard), res/ (ids and
// resource scripts).
#pragma once

#include "SRGraphException.h"
#include "SRGraphStyle.h"
#include "SRGraphAnnotation.h"
#include "SRGraphData.h"
#include "SRGraphDynamicData.h"
#include "SRGraphDataList.h"
#include "SRGDataManager.h"
#include "SRGraphRect.h"
#include "SRGCompiledPolygon.h"
#include "SRGraphRes.h"
#include "SRGraphComponent.h"
#include "SRGraph.h"
#include "SRGraphTitle.h"
#include "SRGraphLabel.h"
#include "SRGraphLabelBlock.h"
#include "SRGIndexScale.h"
#include "SRGDisplayBase.h"
#include "SRGraphDisplay.h"

// The chart classes a program may create by name (an archive or a template names them); the
// table ends with NULL. SRGraphLibInit, called once by a program at start, registers them all
// (so that the linker keeps them) and answers their number.
extern CRuntimeClass* const SRGraphLibClasses[];
int SRGraphLibInit();
