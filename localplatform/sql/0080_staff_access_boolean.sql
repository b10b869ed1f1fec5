-- The app reads a staff member's access state as a boolean (true: may work). Earlier clusters kept it as
-- text ('activo', 'baja', ...): anything but 'activo' means no access.
do $$
begin
  if (select data_type from information_schema.columns
      where table_name = 'empleados_negocio' and column_name = 'estado_acceso') = 'text' then
    alter table empleados_negocio alter column estado_acceso drop default;
    alter table empleados_negocio
      alter column estado_acceso type boolean using (estado_acceso = 'activo');
    alter table empleados_negocio alter column estado_acceso set default true;
  end if;
end
$$;

create or replace function fn_lp_senal_empleado() returns trigger
language plpgsql as $$
declare
  v_row record := case when tg_op = 'DELETE' then old else new end;
begin
  if tg_op = 'UPDATE' and old.estado_acceso is not distinct from new.estado_acceso then
    return null;
  end if;
  perform fn_lp_escribir_rtdb('negocios/' || v_row.id_negocio || '/empleados_estado/' || v_row.id,
    jsonb_build_object('activo', tg_op <> 'DELETE' and v_row.estado_acceso, 'ts', fn_lp_epoch_ms()));
  return null;
end
$$;

-- Dismissal: access off (which tells the employee's terminals through the realtime tree).
create or replace function fn_dar_baja_empleado_negocio(p_id_empleado text, p_id_negocio text) returns void
language sql as $$
  update empleados_negocio set estado_acceso = false where id = p_id_empleado and id_negocio = p_id_negocio
$$;
