-- The retention cap is a share of the pay: a save outside 0-100 % is refused. Rows stored before keep their
-- value (the client reads it at the nearest end).
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'empleados_negocio_tope_retencion_valido') then
    alter table empleados_negocio add constraint empleados_negocio_tope_retencion_valido
      check (tope_retencion is null or tope_retencion between 0 and 100) not valid;
  end if;
end
$$;
