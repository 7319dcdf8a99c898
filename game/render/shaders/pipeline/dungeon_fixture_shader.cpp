/*
 * Lets blended geometry take projected shadows on its texture slots alone, without the extra data
 * value the base class also asks for; a slot counts even when it holds no texture.
 */
#include "game/render/shaders/pipeline/dungeon_fixture_shader.h"

#include "engine/core/property/ni_texturing_property.h"

const NiClassInfo DungeonFixtureShader::ms_kClassInfo{"DungeonFixtureShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* DungeonFixtureShader::GetClassInfo() const { return &ms_kClassInfo; }

bool DungeonFixtureShader::BlendedReceivesShadows(NiGeometry*, NiTexturingProperty* pkTexturing) const
{
    return pkTexturing && pkTexturing->GetBaseMap() && pkTexturing->GetMap(NiTexturingProperty::DETAIL_INDEX) &&
           !pkTexturing->GetMap(NiTexturingProperty::DARK_INDEX);
}
