#pragma once

#include "engine/core/container/ni_record_pool.h"

// The record pools of passes, stages and state groups.
template <class T>
using NiD3DRecordPool = NiRecordPool<T>;
