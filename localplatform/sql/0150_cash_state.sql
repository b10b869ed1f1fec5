-- Whether a business has an open register: a regular one (not a super administrator's test cut) or any.
-- Runs with the caller's rights, so it sees exactly the cuts the caller may read.
create or replace function fn_estado_caja_negocio(p_id_negocio text) returns jsonb
language sql stable security invoker set search_path = public as $$
  select jsonb_build_object(
    'tiene_caja_regular_abierta',
      exists (select 1 from cortes_caja
              where id_negocio = p_id_negocio and estado = 'abierta' and not es_superadmin),
    'tiene_caja_abierta',
      exists (select 1 from cortes_caja where id_negocio = p_id_negocio and estado = 'abierta'));
$$;

