-- Reports of runs that ended without a clean exit, sent by the app at its next start or by the crash guardian.
create table if not exists reportes_crash (
  id text primary key default gen_random_uuid()::text,
  id_negocio text,
  id_usuario text,
  descripcion text,
  breadcrumbs jsonb not null default '[]'::jsonb,
  error_mensaje text,
  stack_trace text,
  plataforma text,
  version_app text,
  metadata jsonb,
  creado_en timestamptz not null default now()
);

create or replace function registrar_reporte_crash_guardian(
  p_id_negocio text default null,
  p_id_usuario text default null,
  p_descripcion text default null,
  p_breadcrumbs jsonb default '[]'::jsonb,
  p_error_mensaje text default null,
  p_stack_trace text default null,
  p_plataforma text default 'windows',
  p_version_app text default null,
  p_metadata jsonb default null
) returns text
language plpgsql as $$
declare
  v_id text;
begin
  insert into reportes_crash (id_negocio, id_usuario, descripcion, breadcrumbs, error_mensaje, stack_trace,
                              plataforma, version_app, metadata)
  values (p_id_negocio, p_id_usuario, p_descripcion, coalesce(p_breadcrumbs, '[]'::jsonb), p_error_mensaje,
          p_stack_trace, p_plataforma, p_version_app, p_metadata)
  returning id into v_id;
  return v_id;
end
$$;
