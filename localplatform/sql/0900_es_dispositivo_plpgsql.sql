-- The staff list asks es_dispositivo_del_negocio() at every call. As a SQL function with its own rights it
-- was planned again each time; in PL/pgSQL its query plan is kept for the connection's life. The answer is
-- the same expression: any role but the API's two, or a caller that is not an employee's session and is a
-- terminal of the business that was not revoked, its owner, or an administrator of it (by profile or by
-- employment with access on).
create or replace function korvel_private.es_dispositivo_del_negocio(p_id_negocio text) returns boolean
language plpgsql stable security definer set search_path = public, korvel_private, pg_temp as $$
declare
  v_claims jsonb := korvel_private.fn_lp_jwt_claims();
begin
  return korvel_private.rol_api() not in ('anon', 'authenticated')
      or (nullif(v_claims ->> 'id_empleado', '') is null
          and ((coalesce(v_claims ->> 'is_terminal', 'false') = 'true' and v_claims ->> 'id_negocio' = p_id_negocio
                and exists (select 1 from terminales_negocio t
                            where t.firebase_uid_terminal = v_claims ->> 'sub' and t.id_negocio = p_id_negocio
                              and not coalesce(t.revocada, false)))
               or exists (select 1 from negocios n where n.id = p_id_negocio and n.id_profile = v_claims ->> 'sub')
               or exists (select 1 from profiles p where p.id = v_claims ->> 'sub' and p.id_negocio = p_id_negocio
                          and p.rol in ('admin', 'super_admin'))
               or exists (select 1 from empleados_negocio e where e.id = v_claims ->> 'sub'
                          and e.id_negocio = p_id_negocio and e.rol in ('admin', 'super_admin') and e.estado_acceso)));
end
$$;
