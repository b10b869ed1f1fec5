-- The rest of what the gateway serves, by role. Procedures are for signed-in callers (the crash reports alone come
-- before sign-in). Partners and staff loans are the ledger's; the opening hours are the administrators'; nobody
-- removes a sale or rewrites the activity log through the API.

revoke execute on all functions in schema public from public, anon;
grant execute on function registrar_reporte_crash_guardian(text, text, text, jsonb, text, text, text, text, jsonb)
  to anon;

select korvel_private.reglas_de_rol(tabla, columna, lectura::text[], alta, cambio, baja)
  from (values
    ('socios_negocio', 'id_negocio', '{libro}', 'libro', 'libro', 'libro'),
    ('creditos_empleados', 'id_negocio', '{libro,cajero}', 'libro', 'libro', 'libro'),
    ('horarios', 'id_negocio', null, 'admin', 'admin', 'admin'),
    ('excepciones_horario', 'id_negocio', null, 'admin', 'admin', 'admin'),
    ('registro_actividad', 'id_negocio', null, 'todos', 'nadie', 'nadie'))
    r (tabla, columna, lectura, alta, cambio, baja);

-- A sale is never removed through the API: it is cancelled.
create or replace function korvel_private.fn_lp_venta_sin_baja() returns trigger
language plpgsql set search_path = public, korvel_private, pg_temp as $$
begin
  if current_user = 'authenticated' then
    raise exception 'Una venta no se elimina: se cancela' using errcode = '42501';
  end if;
  return old;
end
$$;
drop trigger if exists ventas_sin_baja on ventas;
create trigger ventas_sin_baja before delete on ventas
  for each row execute function korvel_private.fn_lp_venta_sin_baja();

-- The global settings that name a business (its tip jars and their sales map) reach that business alone.
drop policy if exists lectura on configuraciones_globales;
create policy lectura on configuraciones_globales for select to authenticated
  using (substring(clave from '^cajitas_(?:propinas|ventas_map)_(.+)$') is null
         or substring(clave from '^cajitas_(?:propinas|ventas_map)_(.+)$')
            = any ((select korvel_private.negocios_del_llamante())::text[]));
