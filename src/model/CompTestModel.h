// Every class of compTestModel. A class's own header declares it and what it needs; this one makes all of
// them complete, as a caller that builds, walks or reflects over models needs them.
#pragma once

#include "model/AbstractParameter.h"
#include "model/Block.h"
#include "model/Breakpoint.h"
#include "model/CompositeService.h"
#include "model/DataStore.h"
#include "model/DataType.h"
#include "model/Dictionary.h"
#include "model/Function.h"
#include "model/Interface.h"
#include "model/LookupTable.h"
#include "model/Parameter.h"
#include "model/Reference.h"
#include "model/Signal.h"
#include "model/State.h"
#include "model/System.h"
#include "model/Variable.h"
